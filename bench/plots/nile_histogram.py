# matplotlib: the histogram of examples/plots/nile_histogram.TAV
import numpy as np, matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
d = np.genfromtxt((l for l in open("nile.csv") if l[0] != "!"), delimiter=",", names=True)
plt.hist(d["volume"], bins=range(400, 1500, 100), color="lightblue", edgecolor="black")
plt.title("Nile flow at Aswan, 1871-1970")
plt.xlabel("annual flow (10^8 m^3)")
plt.ylabel("years")
plt.savefig("nile_histogram.png")
