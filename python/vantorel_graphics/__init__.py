"""The records of vendor.vantorel.hardware.graphics V1, their parcel bytes and numpy.

Every record is a class of this package with its fields as attributes; primitive arrays are
numpy views of the record's own memory. ``encode`` and ``decode`` run the C++ library's own
write and read, so bytes are exactly what a device sends and receives.
"""

from __future__ import annotations

from typing import Any, Optional, Union

from . import _columnar, _display, _help, _hdf5, _layout, _native, _sequences
from ._captures import read_captures
from ._hdf5 import read_hdf5
from ._hex_text import HexText, parse_hex
from ._native import *  # noqa: F401,F403  (the record classes)
from ._native import RECORDS, Batch, HexTextError, concat, decode, decode_batch, encode

__all__ = ["RECORDS", "Batch", "DecodeError", "HexText", "HexTextError", "Parcel", "concat", "encode", "decode",
           "decode_all", "decode_batch", "parse_hex", "read_captures", "read_hdf5", "schema",
           *RECORDS]

BytesLike = Union[bytes, bytearray, memoryview]
_CLASSES = frozenset(RECORDS.values())
_RECORD_ARRAYS = _layout.record_array_classes(RECORDS.values())
_help.document(RECORDS.values())
_display.install(list(RECORDS.values()), _RECORD_ARRAYS, Batch)
_sequences.complete(_RECORD_ARRAYS, record_arrays=True)
_sequences.complete([Batch], record_arrays=False)
setattr(Batch, "to_numpy", _columnar.to_numpy)
setattr(Batch, "from_numpy", staticmethod(_columnar.from_numpy))
setattr(Batch, "to_xarray", _columnar.to_xarray)
setattr(Batch, "to_hdf5", _hdf5.to_hdf5)


class DecodeError(ValueError):
    """A read the library refused, with where it stopped.

    ``status`` and ``status_name`` are the Binder status (``-2147483640``,
    ``"STATUS_UNEXPECTED_NULL"``), ``path`` the field where the read failed
    (``"SfInfo.cropRect3"``), ``offset`` the byte where that field begins, and
    ``record`` the record as far as it was read: later fields keep their defaults.
    From ``decode_batch`` it also carries ``index``, the number of the record that
    failed, and ``batch``, the records before it; ``trailing`` is the count of bytes
    left from the failed record's frame on when the data ended inside it. From
    ``read_captures``, ``file`` is the path of the file it failed in, where ``index``
    and ``offset`` count; else None.
    """

    def __init__(self, status: int, path: str, offset: int, record: Any, index: Optional[int] = None,
                 batch: Optional[Batch[Any]] = None, trailing: Optional[int] = None,
                 file: Optional[str] = None) -> None:
        self.status = status
        self.status_name = _native.status_name(status)
        self.path = path
        self.offset = offset
        self.record = record
        self.index = index
        self.batch = batch
        self.trailing = trailing
        self.file = file
        where = f"{_native.describe_status(status)} at {path}, byte {offset}"
        if trailing is not None:
            where = f"the last {trailing} bytes are not a whole {type(record).__name__} ({where})"
        at = "" if index is None else f" at record {index}"
        in_file = "" if file is None else f"{file}: "
        super().__init__(f"{in_file}decode failed{at}: {where}")

    def __reduce__(self) -> tuple[Any, ...]:
        # Made again from its fields, so that it crosses to another process (a pool's worker
        # raising it) and copies whole.
        return type(self), (self.status, self.path, self.offset, self.record, self.index, self.batch, self.trailing,
                            self.file)


_native._set_decode_error(DecodeError)


_record_class = _native.record_class


def _check_record(record: Any) -> None:
    if type(record) not in _CLASSES:
        raise TypeError(f"expected a record, got {type(record).__name__}")


def _checked(read: tuple[Any, Optional[tuple[int, str, int]]]) -> Any:
    record, failure = read
    if failure is not None:
        raise DecodeError(*failure, record)
    return record


class Parcel:
    """Several records in one parcel, for fixtures: write them in turn, then read them back."""

    def __init__(self) -> None:
        self._parcel = _native.Parcel()

    @classmethod
    def unmarshal(cls, data: BytesLike) -> "Parcel":
        """A parcel holding a copy of the bytes, positioned at 0."""
        parcel = cls.__new__(cls)
        parcel._parcel = _native.Parcel.unmarshal(data)
        return parcel

    def write(self, record: Any) -> None:
        """Writes the record at the position, as the library's writeToParcel does."""
        _check_record(record)
        record._write(self._parcel)

    def read(self, cls_or_name: Union[str, type]) -> Any:
        """Reads one record at the position; raises DecodeError when the library refuses it."""
        cls: Any = _record_class(cls_or_name)
        return _checked(cls._read(self._parcel))

    @property
    def position(self) -> int:
        return self._parcel.position

    @position.setter
    def position(self, value: int) -> None:
        self._parcel.position = value

    @property
    def size(self) -> int:
        """Bytes of data the parcel holds."""
        return self._parcel.size

    def marshal(self) -> bytes:
        return self._parcel.marshal()


def decode_all(cls_or_name: Union[str, type], data: BytesLike) -> list[Any]:
    """Reads records of one type that follow each other until the data ends: the
    records of ``decode_batch``, as a list of views into it."""
    return list(decode_batch(cls_or_name, data))


def schema() -> dict[str, Any]:
    """The wire layout of every record, as ``graphics-parcel schema --json`` prints it."""
    return _native.schema()
