import sys

import numpy as np
import vantorel_graphics as vg

batch = vg.IspStatistics128BinBatch2()
for histogram, centre in zip(batch.entries, (40, 90)):
    histogram.value1 = centre
    histogram.bins[:] = np.clip(5000 - 4 * (np.arange(128) - centre) ** 2, 0, None)
with open(sys.argv[1], "wb") as fixture:
    fixture.write(vg.encode(batch))
