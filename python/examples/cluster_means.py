import glob
import sys

import distributed
import vantorel_graphics as vg
import vantorel_graphics.dask as vgd

if __name__ == "__main__":
    vgd.configure_workers()  # the allocator settings a worker decodes quickly with, before it starts
    # A running scheduler's address (tcp://HOST:8786), or none for two worker processes here.
    address = sys.argv[2] if len(sys.argv) > 2 else None
    client = distributed.Client(address) if address else distributed.Client(n_workers=2, dashboard_address=":0")
    pattern = f"{sys.argv[1]}/*.bin"
    bins = vgd.column(pattern, vg.IspStatistics128Bin, "bins")  # one chunk per file, read where it runs
    means = client.gather(client.compute([chunk.mean(axis=0) for chunk in bins.to_delayed().ravel()]))
    for path, mean in zip(sorted(glob.glob(pattern)), means):
        print(f"{path}: mean peak at bin {mean.argmax()}")
    table = vgd.read_captures(pattern, vg.IspStatistics128Bin)  # the scalar fields, a partition per file
    print("captures per file:", table.groupby("source").size().compute().tolist())
    client.close()
