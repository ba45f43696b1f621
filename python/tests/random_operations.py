"""A seeded run of random operations on the package, for a build under AddressSanitizer and
UndefinedBehaviorSanitizer, where any memory error or undefined behaviour ends the process.

usage: random_operations.py SEED OPERATIONS

Each operation is one of: an object of every class made by __new__ alone, with every method and
property of it used with odd arguments; decode_batch over mutated bytes of a record type, its
result used whole; a pickle of a batch, its bytes mutated, loaded again; views, columns and
arrays of a batch used after the batch is deleted. Exceptions are the package's answers and are
expected; only a crash (or a sanitizer's report) fails the run. With the seed, a failing run is
made again exactly.
"""

import copy
import pickle
import random
import sys

import numpy as np

import vantorel_graphics as vg

RECORD_CLASSES = list(vg.RECORDS.values())
NATIVE_CLASSES = [value for value in vars(vg._native).values()
                  if isinstance(value, type) and not issubclass(value, BaseException)]
ODD_ARGUMENTS = [0, 1, -1, 2**31, 2**63, -(2**63) - 1, None, "", "value1", "bins[3]", "nothing", b"", b"\x04\0\0\0",
                 1.5, [], [0] * 128, slice(None, None, -1), slice(2**62, None), np.arange(3), vg.CropRect()]
# Words that frame sizes, presence flags and array counts take when damaged.
ODD_WORDS = [0, 1, 2, 3, 4, 7, 0x14, 0x1000, 0x10000000, 0x7FFFFFFF, -1, -4, -(2**31)]


def attempt(call, *arguments):
    try:
        return call(*arguments)
    except Exception:  # noqa: BLE001  (refusals are answers; only crashes matter here)
        return None


def use_every_member(value, rng):
    for name in dir(type(value)):
        if name in ("__init__", "__new__", "__init_subclass__", "__subclasshook__", "__class__", "__del__"):
            continue
        member = attempt(getattr, value, name)
        if callable(member):
            for _ in range(2):
                arguments = rng.sample(ODD_ARGUMENTS, rng.randint(0, 2))
                attempt(member, *arguments)
        else:
            attempt(setattr, value, name, rng.choice(ODD_ARGUMENTS))


def use_batch(batch, rng):
    use_every_member(batch, rng)
    for path in attempt(batch.columns) or []:
        attempt(lambda p: np.asarray(batch.column(p)).sum(), path)
    for call in (len, repr, list, vg.encode, pickle.dumps, copy.copy, lambda b: b.to_dataframe()):
        attempt(call, batch)
    failure = attempt(lambda: batch.failure)
    if failure is not None:
        attempt(str, failure)
        attempt(pickle.dumps, failure)


def made_by_new(rng):
    cls = rng.choice(NATIVE_CLASSES)
    value = attempt(cls.__new__, cls)
    if value is not None:
        use_every_member(value, rng)
        attempt(vg.encode, value)
        attempt(pickle.dumps, value)


def filled_bytes(cls, count, rng):
    batch = vg.Batch(cls, count)
    for path in batch.columns():
        column = batch.column(path)
        info = np.iinfo(column.dtype)
        column[...] = rng.randint(info.min, info.max)
    return vg.encode(batch)


def mutated(data, rng):
    data = bytearray(data)
    for _ in range(rng.randint(1, 4)):
        if not data:
            break
        at = rng.randrange(0, len(data)) & ~3
        kind = rng.random()
        if kind < 0.5 and at + 4 <= len(data):
            data[at:at + 4] = rng.choice(ODD_WORDS).to_bytes(4, "little", signed=True)
        elif kind < 0.8:
            data[rng.randrange(len(data))] = rng.randrange(256)
        else:
            data = data[:rng.randrange(len(data) + 1)]
    return bytes(data)


def decode_mutated(rng):
    cls = rng.choice(RECORD_CLASSES)
    data = mutated(filled_bytes(cls, rng.randint(1, 3), rng), rng)
    offset = rng.choice([0, 0, 4, rng.randrange(len(data) + 1)])
    count = rng.choice([None, None, 0, 1, 2**63])
    batch = attempt(vg.decode_batch, cls, data, offset, count, "stop")
    if batch is not None:
        use_batch(batch, rng)
    attempt(vg.decode, cls, data, offset)
    attempt(vg.decode_all, cls, data)


def pickle_mutated(rng):
    cls = rng.choice(RECORD_CLASSES)
    batch = vg.decode_batch(cls, filled_bytes(cls, rng.randint(0, 3), rng))
    state = list(batch.__getstate__())
    state[1] = mutated(state[1], rng) if rng.random() < 0.7 else state[1]
    state[2] = rng.choice([state[2], np.arange(rng.randint(0, 4)), "offsets", None])
    again = vg.Batch.__new__(vg.Batch)
    attempt(again.__setstate__, tuple(state) if rng.random() < 0.9 else tuple(state[:rng.randint(0, 3)]))
    use_batch(again, rng)
    record = attempt(pickle.loads, mutated(pickle.dumps(batch[0] if len(batch) else cls()), rng))
    if record is not None:
        use_every_member(record, rng)


def views_after_their_batch(rng):
    cls = rng.choice(RECORD_CLASSES)
    batch = vg.decode_batch(cls, filled_bytes(cls, 3, rng))
    view = batch[rng.randrange(3)]
    column = batch.column(rng.choice(batch.columns()))
    arrays = [getattr(view, name) for name in dir(view) if isinstance(attempt(getattr, view, name), np.ndarray)]
    del batch  # the views' references are all that hold it now
    attempt(view.to_dict)
    attempt(vg.encode, view)
    use_every_member(view, rng)
    column.sum()
    for array in arrays:
        array[...] = array[::-1].copy()


OPERATIONS = [made_by_new, decode_mutated, pickle_mutated, views_after_their_batch]


def main(seed, operations):
    rng = random.Random(seed)
    for _ in range(operations):
        rng.choice(OPERATIONS)(rng)
    print(f"{operations} operations, seed {seed}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("\n\n")[1])
    main(int(sys.argv[1]), int(sys.argv[2]))
