# matplotlib: the ten share prices with a key of examples/plots/shares.TAV
import numpy as np, matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
d = np.genfromtxt("stocks.csv", delimiter=",", skip_header=4, names=True, dtype=None, encoding=None, deletechars="")
for name in d.dtype.names[1:]:
    plt.plot(d["Date"].astype("datetime64[D]"), d[name], label=name)
plt.yscale("log")
plt.title("Monthly closing prices, 1990-2022 (USD)")
plt.legend(loc="upper left", bbox_to_anchor=(1, 1))
plt.savefig("shares.png", bbox_inches="tight")
