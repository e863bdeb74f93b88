quorvane_benchmark(performs LIBS Foundation)
quorvane_benchmark(propertylists LIBS Foundation)
