import sys

import numpy as np
import vantorel_graphics as vg

count = 1000
stream = vg.Batch(vg.IspStatistics128Bin, count)
frames = np.arange(count)
stream.column("value1")[:] = frames
centres = 64 + 40 * np.sin(frames / 100)  # the peak drifts from frame to frame
bins = 5000 - 4 * (np.arange(128) - centres[:, np.newaxis]) ** 2
stream.column("bins")[:] = np.clip(bins, 0, None)
with open(sys.argv[1], "wb") as capture:
    capture.write(vg.encode(stream))
