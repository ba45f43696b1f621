"""Prints where the package, the record library and its parcel layer were loaded from, one
path a line, after a decode that runs the library."""

import vantorel_graphics as vg

assert vg.decode(vg.CropRect, vg.encode(vg.CropRect(value3=7))).value3 == 7
print(vg.__file__)
with open("/proc/self/maps") as maps:
    print("\n".join(sorted({line.split()[-1] for line in maps if "vendor.vantorel.hardware.graphics" in line or "libbinder_ndk" in line})))
