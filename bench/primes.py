# The work of primes.TAV: n candidates from 2 to 10,001 (from 2 again after
# that), tried by trial division; the primes counted (module globals, as the
# listing's variables are).
import sys
n = int(sys.argv[1]) if len(sys.argv) > 1 else 10000
p = 0
for i in range(n):
    m = 2 + i % 10000
    d = 2
    f = 1
    while d * d <= m:
        if m % d == 0:
            f = 0
            d = m
        d = d + 1
    p = p + f
print(p)
