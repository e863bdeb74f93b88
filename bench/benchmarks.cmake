quorvane_benchmark(performs LIBS Foundation)
