quorvane_benchmark(performs LIBS Foundation)
quorvane_benchmark(propertylists LIBS Foundation)
quorvane_benchmark(uikit_leaves LIBS UIKit)
quorvane_benchmark(compositing LIBS Display)
