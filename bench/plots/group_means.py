# matplotlib: the means with their standard deviations of examples/plots/group_means.TAV
import numpy as np, matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
d = np.genfromtxt("iris_means.csv", delimiter=",", skip_header=4, dtype=None, encoding=None)
for i, species in enumerate(("setosa", "versicolor", "virginica")):
    plt.bar(d["f0"] + 0.27 * (i - 1), d[f"f{2 + 2 * i}"], 0.27, yerr=d[f"f{3 + 2 * i}"], capsize=3, label=species)
plt.xticks(d["f0"], d["f1"])
plt.title("Iris: mean measurements by species (cm)")
plt.legend(loc="upper left", bbox_to_anchor=(1, 1))
plt.savefig("group_means.png", bbox_inches="tight")
