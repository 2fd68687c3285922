# The work of mandelbrot.TAV without the drawing: n cells of a 40 by 30 grid,
# each iterated up to 30 times, the counts summed (module globals, as the
# listing's variables are).
import sys
n = int(sys.argv[1]) if len(sys.argv) > 1 else 1200
t = 0
for i in range(n):
    j = i % 1200
    c = j % 40
    r = j // 40
    x = -2.1 + c * 0.075
    y = -1.2 + r * 0.08
    a = b = 0.0
    k = 0
    while True:
        e = a * a - b * b + x
        b = 2 * a * b + y
        a = e
        k = k + 1
        if a * a + b * b > 4 or k > 29:
            break
    t = t + k
print(t)
