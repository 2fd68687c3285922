# matplotlib: the scatter and fitted lines of examples/plots/engel_fit.TAV
import numpy as np, matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
d = np.genfromtxt((l for l in open("engel.csv") if l[0] != "!"), delimiter=",", names=True)
fig, (a, b) = plt.subplots(2, 1, figsize=(8, 11.5))
a.scatter(d["income"], d["foodexp"], facecolors="none", edgecolors="black")
x = np.linspace(0, 5000, 500)
a.plot(x, 147.48 + 0.4852 * x, color="red")
a.set_title("Food expenditure (Engel, 1857)")
a.set_xlabel("household income")
lx, ly = np.log10(d["income"]), np.log10(d["foodexp"])
rich = d["income"] > 2000
b.scatter(lx, ly, facecolors="none", edgecolors="black")
b.scatter(lx[rich], ly[rich], color="red")
b.plot(lx, 0.2368 + 0.8559 * lx, color="blue")
b.set_title("The same in log10, income above 2000 in red")
fig.savefig("engel_fit.png")
