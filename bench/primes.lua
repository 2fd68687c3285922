-- The work of primes.TAV: n candidates from 2 to 10,001 (from 2 again after
-- that), tried by trial division; the primes counted (globals, as the
-- listing's variables are).
n = tonumber(arg[1]) or 10000
p = 0
for i = 0, n - 1 do
  m = 2 + i % 10000
  d = 2
  f = 1
  while d * d <= m do
    if m % d == 0 then
      f = 0
      d = m
    end
    d = d + 1
  end
  p = p + f
end
print(p)
