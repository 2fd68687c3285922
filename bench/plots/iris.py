# matplotlib: the species coloured apart of examples/plots/iris.TAV
import numpy as np, matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
d = np.genfromtxt("iris.csv", delimiter=",", skip_header=3, names=True, dtype=None, encoding=None)
for s in dict.fromkeys(d["species"]):
    plt.scatter(d["sepal_length"][d["species"] == s], d["petal_length"][d["species"] == s], label=s)
plt.title("Iris: petals grow with sepals, by species")
plt.xlabel("sepal length (cm)")
plt.ylabel("petal length (cm)")
plt.legend(loc="upper left", bbox_to_anchor=(1, 1))
plt.savefig("iris.png", bbox_inches="tight")
