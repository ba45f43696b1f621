import sys

import vantorel_graphics as vg

with open(sys.argv[1], "rb") as capture:
    batch = vg.decode(vg.IspStatistics128BinBatch2, capture.read())
for index, histogram in enumerate(batch.entries):
    bins = histogram.bins  # a numpy view of the record's 128 bins, not a copy
    peak = int(bins.argmax())
    print(f"histogram {index}: peak at bin {peak} ({bins[peak]} pixels)")
