import sys

import matplotlib.pyplot as plt
import vantorel_graphics as vg

with open(sys.argv[1], "rb") as capture:
    stream = vg.decode_batch(vg.IspStatistics128Bin, capture.read())
bins = stream.column("bins")  # (N, 128) int32, a view of the batch, not a copy
plt.plot(bins.mean(axis=0))
plt.xlabel("bin")
plt.ylabel(f"mean count over {len(stream)} captures")
plt.savefig(sys.argv[2])
