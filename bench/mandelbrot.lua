-- The work of mandelbrot.TAV without the drawing: n cells of a 40 by 30 grid,
-- each iterated up to 30 times, the counts summed (globals, as the listing's
-- variables are).
n = tonumber(arg[1]) or 1200
t = 0
for i = 0, n - 1 do
  j = i % 1200
  c = j % 40
  r = j // 40
  x = -2.1 + c * 0.075
  y = -1.2 + r * 0.08
  a, b, k = 0.0, 0.0, 0
  repeat
    e = a * a - b * b + x
    b = 2 * a * b + y
    a = e
    k = k + 1
  until a * a + b * b > 4 or k > 29
  t = t + k
end
print(t)
