quorvane_benchmark(performs LIBS Foundation)
quorvane_benchmark(uikit_leaves LIBS UIKit)
quorvane_benchmark(compositing LIBS Display)
quorvane_benchmark(table_scrolling LIBS UIKit)
