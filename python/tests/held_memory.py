"""What the C allocator holds, by its own count (glibc's mallinfo2): deterministic where resident
sets and times are not. The record stores, numpy's data and the parcels all come from it."""

import ctypes


class MallInfo2(ctypes.Structure):
    _fields_ = [(name, ctypes.c_size_t) for name in
                ("arena", "ordblks", "smblks", "hblks", "hblkhd", "usmblks", "fsmblks", "uordblks", "fordblks",
                 "keepcost")]


LIBC = ctypes.CDLL(None)
LIBC.mallinfo2.restype = MallInfo2


def held_bytes():
    """The bytes in use from the heap and in blocks of their own (mmap)."""
    info = LIBC.mallinfo2()
    return info.uordblks + info.hblkhd
