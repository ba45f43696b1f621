"""The records of vendor.vantorel.hardware.graphics V1, their parcel bytes and numpy.

Every record is a class of this package with its fields as attributes; primitive arrays are
numpy views of the record's own memory. ``encode`` and ``decode`` run the C++ library's own
write and read, so bytes are exactly what a device sends and receives.
"""

from __future__ import annotations

from typing import Any, Union

from . import _display, _help, _native
from ._native import *  # noqa: F401,F403  (the record classes)
from ._native import RECORDS

__all__ = ["RECORDS", "DecodeError", "Parcel", "encode", "decode", "decode_all", "schema", *RECORDS]

BytesLike = Union[bytes, bytearray, memoryview]
_CLASSES = frozenset(RECORDS.values())
_help.document(RECORDS.values())
_display.install(list(RECORDS.values()))


class DecodeError(ValueError):
    """A read the library refused, with where it stopped.

    ``status`` and ``status_name`` are the Binder status (``-2147483640``,
    ``"STATUS_UNEXPECTED_NULL"``), ``path`` the field where the read failed
    (``"SfInfo.cropRect3"``), ``offset`` the byte where that field begins, and
    ``record`` the record as far as it was read: later fields keep their defaults.
    """

    def __init__(self, status: int, path: str, offset: int, record: Any) -> None:
        self.status = status
        self.status_name = _native.status_name(status)
        self.path = path
        self.offset = offset
        self.record = record
        super().__init__(f"decode failed: {_native.describe_status(status)} at {path}, byte {offset}")


def _record_class(cls_or_name: Union[str, type]) -> type:
    if isinstance(cls_or_name, str):
        try:
            return RECORDS[cls_or_name]
        except KeyError:
            raise ValueError(f"{cls_or_name!r} is no record type") from None
    if cls_or_name not in _CLASSES:
        raise TypeError(f"expected a record class or its name, got {cls_or_name!r}")
    return cls_or_name


def _check_record(record: Any) -> None:
    if type(record) not in _CLASSES:
        raise TypeError(f"expected a record, got {type(record).__name__}")


def _checked(read: tuple) -> Any:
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
        return _checked(_record_class(cls_or_name)._read(self._parcel))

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


def encode(record: Any) -> bytes:
    """The record's parcel bytes."""
    _check_record(record)
    return record._encode()


def decode(cls_or_name: Union[str, type], data: BytesLike, offset: int = 0) -> Any:
    """Reads one record from the bytes, starting at ``offset``."""
    return _checked(_record_class(cls_or_name)._decode(data, offset))


def decode_all(cls_or_name: Union[str, type], data: BytesLike) -> list:
    """Reads records of one type that follow each other until the data ends."""
    cls = _record_class(cls_or_name)
    parcel = Parcel.unmarshal(data)
    records = []
    while parcel.position < parcel.size:
        records.append(parcel.read(cls))
    return records


def schema() -> dict:
    """The wire layout of every record, as ``graphics-parcel schema --json`` prints it."""
    return _native.schema()
