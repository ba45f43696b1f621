import sys

import vantorel_graphics as vg

# Every capture file in the folder, four read at a time, into one batch.
captures = vg.read_captures(f"{sys.argv[1]}/*.bin", vg.IspStatistics128Bin, workers=4)
bins = captures.column("bins")
for source, path in enumerate(captures.files):
    mine = captures.sources == source  # the records that came from this file
    print(f"{path}: {mine.sum()} captures, mean peak at bin {bins[mine].mean(axis=0).argmax()}")
wide = captures[(bins > 0).sum(axis=1) > 70]  # a batch of its own, chosen by a mask
wide.to_hdf5(sys.argv[2])
print(f"{len(wide)} wide histograms written to {sys.argv[2]}")
