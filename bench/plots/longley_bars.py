# matplotlib: the grouped and stacked bars of examples/plots/longley_bars.TAV
import numpy as np, matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
d = np.genfromtxt((l for l in open("longley.csv") if l[0] != "!"), delimiter=",", names=True)
fig, (a, b) = plt.subplots(2, 1, figsize=(8, 11.5))
a.bar(d["YEAR"] - 0.2, d["UNEMP"], 0.4, color="red", edgecolor="black", label="unemployed")
a.bar(d["YEAR"] + 0.2, d["ARMED"], 0.4, color="blue", edgecolor="black", label="armed forces")
a.set_title("Unemployed and armed forces (thousands)")
a.legend(loc="upper left")
b.bar(d["YEAR"], d["UNEMP"], 0.8, color="red", edgecolor="black")
b.bar(d["YEAR"], d["ARMED"], 0.8, bottom=d["UNEMP"], color="blue", edgecolor="black")
b.set_title("The same, stacked")
fig.savefig("longley_bars.png")
