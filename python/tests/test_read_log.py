"""read_log: records from device logs as they are: interleaved, damaged, cut, with times."""

import datetime

import numpy as np
import pytest

import vantorel_graphics as vg


def crop(value):
    return vg.encode(vg.CropRect(value1=value, value2=value + 1))


def hex_of(data):
    return " ".join(f"{byte:02x}" for byte in data)


def line(time, pid, tag, payload):
    """A logcat threadtime line; payload is bytes (printed as hex) or prose."""
    text = hex_of(payload) if isinstance(payload, bytes) else payload
    return f"{time}  {pid}  {pid + 1} D {tag}: {text}"


T = "12-21 07:15:08.{:03d}"
PROSE = line(T.format(5), 999, "ActivityManager", "Start proc 4321:com.example/u0a12")
# Each log: its lines, then (values read, their log lines, failures as (index, start, skipped)).
LOGS = {
    "interleaved tags and pids with prose": (
        [line(T.format(1), 1234, "HwcDump", crop(1)), PROSE, line(T.format(9), 999, "Other", b"\x01\x02\x03\x04"),
         line(T.format(10), 1234, "HwcDump", crop(2))],
        ([1, 2], [1, 4], [])),
    "a record split over two lines of its tag": (
        [line(T.format(1), 1234, "HwcDump", crop(1)[:8]), PROSE, line(T.format(2), 1234, "HwcDump", crop(1)[8:])],
        ([1], [1], [])),
    "a record split across two pids": (
        [line(T.format(1), 1234, "HwcDump", crop(1)[:8]), line(T.format(2), 77, "HwcDump", crop(1)[8:]),
         line(T.format(3), 1234, "HwcDump", crop(3))],
        ([3], [3], [(0, 0, 8), (1, 8, 12)])),
    "a damaged record in the middle": (
        [line(T.format(1), 1234, "HwcDump", crop(1)), line(T.format(2), 1234, "HwcDump", b"\x02\0\0\0" + crop(2)[4:]),
         line(T.format(3), 1234, "HwcDump", crop(3))],
        ([1, 3], [1, 3], [(1, 20, 20)])),
    "a cut last line": (
        [line(T.format(1), 1234, "HwcDump", crop(1)), line(T.format(2), 1234, "HwcDump", crop(2)[:12])],
        ([1], [1], [(1, 20, 12)])),
    "a bad character": (
        [line(T.format(1), 1234, "HwcDump", crop(1)), line(T.format(2), 1234, "HwcDump", "14 00 zz"),
         line(T.format(3), 1234, "HwcDump", crop(3))],
        ([1, 3], [1, 3], [(1, 20, 0)])),
}


@pytest.mark.parametrize("crlf", [False, True], ids=["lf", "crlf"])
@pytest.mark.parametrize("name", LOGS)
def test_a_log_skipping_what_fails_keeps_every_good_record(name, crlf):
    lines, (values, numbers, failures) = LOGS[name]
    text = ("\r\n" if crlf else "\n").join(lines) + "\n"
    batch = vg.read_log(vg.CropRect, text, tag="HwcDump", errors="skip", year=2026)
    assert list(batch.column("value1")) == values and list(batch.lines) == numbers
    assert [(f.index, f.start, f.skipped) for f in batch.failures] == failures
    assert all(isinstance(f, vg.DecodeError) for f in batch.failures)
    assert batch.tags == ["HwcDump"] * len(values) and set(batch.pids) <= {1234}


def test_without_a_filter_a_record_never_takes_bytes_of_another_pid_or_tag():
    text = "\n".join([line(T.format(1), 1234, "HwcDump", crop(1)[:8]), line(T.format(2), 999, "Other", crop(1)[8:16]),
                      line(T.format(3), 1234, "HwcDump", crop(1)[16:])])
    with pytest.raises(vg.DecodeError, match="the record's bytes go on in line 2 \\(tag Other, pid 999\\), of another "
                                             "pid or tag than line 1 \\(tag HwcDump, pid 1234\\)"):
        vg.read_log(vg.CropRect, text)
    # Read as one stream, the same bytes would make one record of spliced values.
    assert len(vg.decode_batch(vg.CropRect, crop(1))) == 1


def test_prose_is_passed_over_and_a_bad_line_raises_or_ends_a_stopped_read():
    bad = line(T.format(2), 1234, "HwcDump", "14 00 zz")
    text = "\n".join([line(T.format(1), 1234, "HwcDump", crop(1)), PROSE, bad, line(T.format(3), 1234, "HwcDump", crop(2))])
    with pytest.raises(vg.HexTextError, match=f"line 3, column {bad.index('zz') + 1}: 'z' is not a hex digit") as raised:
        vg.read_log(vg.CropRect, text)
    assert raised.value.line == 3
    stopped = vg.read_log(vg.CropRect, text, errors="stop")
    assert len(stopped) == 1 and stopped.failure.index == 1 and stopped.failure.skipped is None
    assert "line 3, column" in str(stopped.failure) and "stopped" in repr(stopped)
    assert len(vg.read_log(vg.CropRect, text, errors="skip")) == 2
    assert len(vg.read_log(vg.CropRect, text.replace(bad, PROSE), pid=[1234, 5])) == 2


@pytest.mark.parametrize("stamps, year, expected", [
    (["12-21 07:15:08.123", "12-21 07:15:09"], 2026, ["2026-12-21T07:15:08.123", "2026-12-21T07:15:09.000"]),
    (["12-31 23:59:59.999", "01-01 00:00:00.001"], 2026, ["2026-12-31T23:59:59.999", "2027-01-01T00:00:00.001"]),
    (["2025-03-01 10:00:00.5", "2025-02-28 10:00:00.000"], None, ["2025-03-01T10:00:00.500", "2025-02-28T10:00:00.000"]),
    (["02-29 10:00:00.000", "02-29 10:00:00.000"], 2028, ["2028-02-29T10:00:00.000", "2028-02-29T10:00:00.000"]),
    (["02-29 10:00:00.000", "03-01 10:00:00.000"], 2026, ["NaT", "2026-03-01T10:00:00.000"]),
], ids=["year-less", "over new year", "full dates", "leap day", "no leap day"])
def test_times_are_the_lines_in_the_callers_year(stamps, year, expected):
    text = "\n".join(line(stamp, 1234, "HwcDump", crop(i)) for i, stamp in enumerate(stamps))
    batch = vg.read_log(vg.CropRect, text, year=year)
    assert batch.times.dtype == np.dtype("datetime64[ms]")
    assert list(batch.times.astype(str)) == expected


def test_the_default_year_is_the_current_one():
    batch = vg.read_log(vg.CropRect, line("06-15 12:00:00.000", 1, "HwcDump", crop(0)))
    assert batch.times[0].astype(datetime.datetime).year == datetime.datetime.utcnow().year


def test_a_batch_from_a_log_carries_its_columns_through_slices_pickles_and_frames(tmp_path):
    import pickle

    text = "\n".join(line(T.format(i), 1000 + i, "HwcDump", crop(i)) for i in range(4))
    path = tmp_path / "device.log"
    path.write_text(text)
    for source in (text, text.encode(), path, str(path)):
        assert list(vg.read_log(vg.CropRect, source).column("value1")) == [0, 1, 2, 3]
    batch = vg.read_log(vg.CropRect, path, year=2026)
    part = batch[3:0:-2]
    assert list(part.lines) == [4, 2] and list(part.pids) == [1003, 1001] and part.tags == ["HwcDump"] * 2
    assert list(part.times) == [batch.times[3], batch.times[1]]
    back = pickle.loads(pickle.dumps(batch))
    assert list(back.times) == list(batch.times) and list(back.lines) == list(batch.lines)
    frame = batch.to_dataframe(index="time")
    assert frame.index.name == "time" and str(frame.index.dtype).startswith("datetime64")
    assert list(frame["offset"]) == [0, 20, 40, 60]
    with pytest.raises(AttributeError, match="not read from a log"):
        vg.decode_batch(vg.CropRect, crop(1)).times
    with pytest.raises(KeyError, match="is no column"):
        batch.to_dataframe(index="nothing")


@pytest.mark.parametrize("arguments, error, message", [
    (dict(tag=3), TypeError, "tag must be a tag or tags, got int"),
    (dict(pid="x"), TypeError, "pid must be a pid or pids, got str"),
    (dict(errors="ignore"), ValueError, "errors must be 'raise', 'stop' or 'skip'"),
    (dict(year=10**6), ValueError, "year must be 1 to 9999, got 1000000"),
])
def test_arguments_are_checked(arguments, error, message):
    with pytest.raises(error, match=message):
        vg.read_log(vg.CropRect, "", **arguments)
