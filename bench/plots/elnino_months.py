# matplotlib: the yearly cycles of examples/plots/elnino_months.TAV
import numpy as np, matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
d = np.genfromtxt((l for l in open("elnino.csv") if l[0] != "!"), delimiter=",", skip_header=1)
for row, colour in ((0, "black"), (32, "red"), (47, "blue")):
    plt.plot(range(1, 13), d[row, 1:], color=colour, label=str(int(d[row, 0])))
plt.title("El Nino region, sea surface temperature")
plt.xlabel("month")
plt.legend(loc="lower left")
plt.savefig("elnino_months.png")
