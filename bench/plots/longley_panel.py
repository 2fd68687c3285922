# matplotlib: the four graphs, two by two, of examples/plots/longley_panel.TAV
import numpy as np, matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
d = np.genfromtxt((l for l in open("longley.csv") if l[0] != "!"), delimiter=",", names=True)
fig, axes = plt.subplots(2, 2, figsize=(10, 7))
titles = ("Prices (GNP deflator, 1954 = 100)", "Unemployed (thousands)", "Armed forces (thousands)", "Population over 14 (thousands)")
for a, column, title, colour in zip(axes.flat, ("GNPDEFL", "UNEMP", "ARMED", "POP"), titles, ("blue", "red", "green", "magenta")):
    a.plot(d["YEAR"], d[column], color=colour)
    a.set_title(title)
fig.savefig("longley_panel.png")
