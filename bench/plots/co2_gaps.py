# matplotlib: the weekly series with its gaps of examples/plots/co2_gaps.TAV
import numpy as np, matplotlib, datetime
matplotlib.use("Agg")
import matplotlib.pyplot as plt
d = np.genfromtxt((l for l in open("co2.csv") if l[0] != "!"), delimiter=",", names=True)
days = [datetime.datetime.strptime(str(int(v)), "%Y%m%d") for v in d["date"]]
plt.plot(days, d["co2"], color="blue")
plt.title("CO2 at Mauna Loa (ppm)")
plt.savefig("co2_gaps.png")
