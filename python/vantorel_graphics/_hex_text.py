"""parse_hex: hex text as logs, dumps and pastes print it, read by the inspector's own reader,
into bytes that remember the lines they came from."""

from __future__ import annotations

from typing import Iterable, Optional, Union

import numpy as np
import numpy.typing as npt

from . import _native

#: What ``parse_hex`` holds at most unless told otherwise: the inspector's limit of one input.
MAX_BYTES = 16 << 20

_Choice = Union[None, str, int, Iterable[Union[str, int]]]


class HexText(bytes):
    """The bytes of hex text, with a row for each line that holds bytes.

    It is ``bytes`` (compare it, slice it, decode from it); beside them, one entry per line that
    holds bytes, in the order of the text:

    ``lines``
        the line's number in the text, counted from 1 over every line (skipped ones too), as an
        editor and the inspector count them;
    ``first_bytes``
        the index of the first byte that begins on the line;
    ``times``
        the logcat time, ``datetime64[ms]`` as the log wrote it (no time zone), ``NaT`` for a
        line without one;
    ``tags``, ``pids``
        the logcat tag and process id as written (``"HwcDump"``, ``"1234"``), ``""`` for a line
        that is no logcat line.

    ``notes`` says what was skipped, as the inspector's notes do.
    """

    lines: npt.NDArray[np.int64]
    first_bytes: npt.NDArray[np.int64]
    times: npt.NDArray[np.datetime64]
    tags: list[str]
    pids: list[str]
    notes: list[str]

    def rows(self, offsets: npt.ArrayLike) -> npt.NDArray[np.int64]:
        """For each byte offset, the row of the line where that byte stands (-1 before the first):
        ``text.times[text.rows(batch.offsets)]`` are the records' times."""
        return np.searchsorted(self.first_bytes, np.asarray(offsets, dtype=np.int64), side="right") - 1

    def crossings(self, starts: npt.ArrayLike, ends: npt.ArrayLike) -> npt.NDArray[np.int64]:
        """For each span of bytes ``[start, end)``, the row of the first line in it from another
        (pid, tag) than the line where it starts, or -1 when all its bytes come from one: a record
        read across such a line holds bytes of two processes' or tags' messages."""
        starts = np.asarray(starts, dtype=np.int64)
        ends = np.asarray(ends, dtype=np.int64)
        first = self.rows(starts)
        last = self.rows(ends - 1)
        sources = np.array([f"{pid}\0{tag}" for pid, tag in zip(self.pids, self.tags)], dtype=object)
        changes = np.flatnonzero(sources[1:] != sources[:-1]) + 1
        at = np.searchsorted(changes, first, side="right")
        change = np.append(changes, len(sources))[at]
        return np.where((first >= 0) & (change <= last), change, -1)


def _choice(value: _Choice, name: str) -> list[str]:
    if value is None:
        return []
    values = [value] if isinstance(value, (str, int)) else list(value)
    for one in values:
        if not isinstance(one, (str, int)) or isinstance(one, bool):
            raise TypeError(f"{name} takes a str, an int or an iterable of them, got {type(one).__name__}")
    return [str(one) for one in values]


def parse_hex(text: Union[str, bytes], *, words: bool = False, tag: _Choice = None, pid: _Choice = None,
              year: Optional[int] = None, max_bytes: Optional[int] = MAX_BYTES) -> HexText:
    """The bytes of hex text as logs, dumps and pastes print it, as the inspector's ``--hex`` reads it.

    Digit pairs in either case, ``0xNN`` (an item between commas is one byte: ``"0x14, 0, 0, 0x80"``
    is four), ``\\xNN``, Python bytes literals, bytes separated by commas, colons or dashes, xxd and
    ``hexdump -C`` dumps, and log lines with their timestamp, tag or label before the bytes.

    ``words=True`` reads items of eight digits as 32-bit numbers, as ``od -tx4`` and a ``%08x``
    log print words: ``"00000014 00000001"`` is ``14 00 00 00 01 00 00 00``. ``tag`` and ``pid``
    (one, or several) read only logcat lines of those tags and processes and skip every other
    line; line numbers still count every line. Logcat's year-less dates are taken to be in
    ``year`` (default: the current year) until the log goes back by more than 30 days, which starts
    the next year (a log across New Year); a year-less 02-29 outside a leap year has no time
    (``NaT``). More than ``max_bytes`` bytes (16 MiB by default; ``None`` for no limit) are refused
    before they are held.

    Returns a :class:`HexText`: the bytes, with the lines' numbers, times, tags and pids. Raises
    ``HexTextError`` (a ``ValueError`` with ``line``, ``column`` and ``reason``).
    """
    if year is not None and not 1 <= year <= 9999:
        raise ValueError(f"year must lie in 1 to 9999, got {year}")
    if max_bytes is not None and max_bytes < 0:
        raise ValueError(f"max_bytes must not be negative, got {max_bytes}")
    data, lines, first_bytes, millis, tags, pids, notes = _native._parse_hex(
        text, bool(words), _choice(tag, "tag"), _choice(pid, "pid"), year or 0, max_bytes)
    parsed = HexText(data)
    parsed.lines = lines
    parsed.first_bytes = first_bytes
    parsed.times = millis.view("datetime64[ms]")
    parsed.tags = tags
    parsed.pids = pids
    parsed.notes = notes
    return parsed
