"""parse_hex: the pastes and logs the inspector's --hex reads, through the same reader, where it
stops, and the lines, times, tags and pids the bytes came from."""

import datetime
import pickle

import numpy as np
import pytest

import vantorel_graphics as vg

CROP_RECT = bytes.fromhex("1400000001000000020000000300000004000000")


@pytest.mark.parametrize("text", [
    "14000000 01000000 02000000 03000000 04000000",
    "14 00 00 00 01 00 00 00\n02 00 00 00 03 00 00 00 04 00 00 00\n",
    "14:00:00:00:01:00:00:00:02:00:00:00:03:00:00:00:04:00:00:00",
    ", ".join(f"0x{byte:02x}" for byte in CROP_RECT),
    repr(CROP_RECT),
    "".join(f"\\x{byte:02X}" for byte in CROP_RECT),
    "00000000  14 00 00 00 01 00 00 00  02 00 00 00 03 00 00 00  |................|\n"
    "00000010  04 00 00 00                                       |....|\n"
    "00000014\n",
    "12-21 07:15:08.123  1234  5678 D HwcDump: parcel(20 bytes): 14 00 00 00 01 00 00 00 02 00 00 00\n"
    "12-21 07:15:08.124  1234  5678 D HwcDump: parcel(20 bytes): 03 00 00 00 04 00 00 00\n",
], ids=["words", "bytes", "colons", "c_array", "python_literal", "escapes", "hexdump", "log_lines"])
def test_reads_every_form_to_the_same_bytes(text):
    assert vg.parse_hex(text) == CROP_RECT


def test_a_python_literal_reads_back_as_the_bytes_it_prints():
    data = bytes(range(256))
    assert vg.parse_hex(repr(data)) == data


def test_upper_case_digits_are_bytes():
    assert vg.parse_hex("FFFFFFFF 7F") == b"\xff\xff\xff\xff\x7f"


@pytest.mark.parametrize("text, line, column, reason", [
    ("14000000\n01000000 0200x000", 2, 14, "'x' is not a hex digit"),
    ("14 0", 1, 4, "an odd number of hex digits leaves half a byte at the end"),
    ("b'\\x1", 1, 3, "\\x in a bytes literal takes two hex digits"),
])
def test_refusal_names_the_line_and_column(text, line, column, reason):
    with pytest.raises(vg.HexTextError) as raised:
        vg.parse_hex(text)
    assert (raised.value.line, raised.value.column, raised.value.reason) == (line, column, reason)
    assert str(raised.value) == f"line {line}, column {column}: {reason}"
    assert isinstance(raised.value, ValueError)


@pytest.mark.parametrize("text, data", [
    ("0x14, 0, 0, 0x80", b"\x14\x00\x00\x80"),
    ("0x14,0,0,0,0x80", b"\x14\x00\x00\x00\x80"),
    ("{0x54, 0x0, 0xff}", None),
], ids=["blank_after_commas", "bare_commas", "braces_are_not_bytes"])
def test_an_item_between_commas_is_one_byte(text, data):
    if data is None:
        with pytest.raises(vg.HexTextError, match="'{' is not a hex digit"):
            vg.parse_hex(text)
    else:
        assert vg.parse_hex(text) == data


@pytest.mark.parametrize("text", [
    "00000014 00000001 00000002 00000003 00000004",
    "0x00000014, 0x00000001, 0x00000002, 0x00000003, 0x00000004",
    "0000000 00000014 00000001 00000002 00000003\n0000020 00000004\n0000024\n",
], ids=["printf_08x", "printf_c_array", "od_tx4"])
def test_words_are_32_bit_numbers(text):
    data = vg.parse_hex(text, words=True)
    assert data == bytes.fromhex("1400000001000000020000000300000004000000")
    assert vg.decode(vg.CropRect, data).value1 == 1


def test_a_word_read_as_bytes_is_refused_naming_words():
    with pytest.raises(vg.HexTextError, match=r"0x00000014 is not a byte: .*with words=True, eight are a 32-bit word"):
        vg.parse_hex("0x00000014")


def logcat(time, pid, tag, message):
    return f"{time}  {pid}  {pid} D {tag}: {message}"


# A device's log: dumps of two processes among other tags' messages and prose.
DEVICE_LOG = "\n".join([
    "--------- beginning of main",
    logcat("12-31 23:59:59.900", 1234, "HwcDump", "14000000 01000000"),
    logcat("12-31 23:59:59.950", 999, "ActivityManager", "Start proc 4321:com.example/u0a12 for activity"),
    logcat("01-01 00:00:00.010", 1234, "HwcDump", "02000000 03000000 04000000"),
    logcat("01-01 00:00:00.020", 77, "HwcDump", "aa"),
    logcat("01-01 00:00:00.030", 1234, "HwcDump", "capture done"),
]) + "\n"


@pytest.mark.parametrize("text, options, lines, pids, size", [
    (DEVICE_LOG, {"tag": "HwcDump"}, [2, 4, 5], ["1234", "1234", "77"], 21),
    (DEVICE_LOG, {"tag": "HwcDump", "pid": 1234}, [2, 4], ["1234", "1234"], 20),
    (DEVICE_LOG, {"pid": ["77", 999]}, [5], ["77"], 1),
    (DEVICE_LOG.replace("\n", "\r\n"), {"tag": ["HwcDump"], "pid": "1234"}, [2, 4], ["1234", "1234"], 20),
    (DEVICE_LOG.split("\n", 1)[1], {}, [1, 3, 4], ["1234", "1234", "77"], 21),
], ids=["tag", "tag_and_pid", "pids", "crlf", "no_choice"])
def test_a_log_keeps_the_lines_of_the_chosen_tags_and_pids(text, options, lines, pids, size):
    parsed = vg.parse_hex(text, year=2026, **options)
    assert len(parsed) == size
    assert parsed.lines.tolist() == lines
    assert parsed.pids == pids
    assert set(parsed.tags) == {"HwcDump"}
    assert any("does not begin with hex" in note for note in parsed.notes)


def test_log_times_cross_new_year_and_keep_milliseconds():
    parsed = vg.parse_hex(DEVICE_LOG, year=2026, tag="HwcDump")
    assert parsed.times.dtype == np.dtype("datetime64[ms]")
    assert parsed.times.tolist() == [datetime.datetime(2026, 12, 31, 23, 59, 59, 900000),
                                     datetime.datetime(2027, 1, 1, 0, 0, 0, 10000),
                                     datetime.datetime(2027, 1, 1, 0, 0, 0, 20000)]
    assert parsed.first_bytes.tolist() == [0, 8, 20]


@pytest.mark.parametrize("time, year, expected", [
    ("02-29 12:00:00.000", 2028, "2028-02-29T12:00:00.000"),
    ("02-29 12:00:00.000", 2026, "NaT"),
    ("2024-02-29 12:00:00.5", 2026, "2024-02-29T12:00:00.500"),
    ("12-21 07:15:08.123", 2026, "2026-12-21T07:15:08.123"),
], ids=["leap_day", "leap_day_outside_a_leap_year", "full_date", "year_less"])
def test_a_date_is_read_in_the_year_given_or_as_written(time, year, expected):
    parsed = vg.parse_hex(logcat(time, 1, "T", "00"), year=year)
    assert str(parsed.times[0]) == expected


def test_rows_and_crossings_map_records_to_their_lines():
    text = "\n".join([logcat("12-21 07:15:08.123", 1234, "HwcDump", "14000000 01000000 02000000"),
                      logcat("12-21 07:15:08.124", 999, "Other", "03000000"),
                      logcat("12-21 07:15:08.125", 1234, "HwcDump", "04000000 05000000")])
    parsed = vg.parse_hex(text)
    assert parsed.rows([0, 11, 12, 16, 23]).tolist() == [0, 0, 1, 2, 2]
    assert parsed.crossings([0, 0, 12, 16], [12, 20, 16, 24]).tolist() == [-1, 1, -1, -1]
    assert parsed.crossings([4], [24]).tolist() == [1]


def test_a_far_repeat_is_refused_before_it_is_held():
    dump = ("00000000  14 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00  |................|\n*\n"
            "0000000040000000\n")
    with pytest.raises(vg.HexTextError, match=f"more than {16 << 20} bytes"):
        vg.parse_hex(dump)
    with pytest.raises(vg.HexTextError, match="more than 64 bytes"):
        vg.parse_hex(dump.replace("0000000040000000", "00000050"), max_bytes=64)
    assert len(vg.parse_hex(dump.replace("0000000040000000", "00000040"), max_bytes=64)) == 64


@pytest.mark.parametrize("options, error", [
    ({"tag": 1.5}, TypeError),
    ({"pid": [None]}, TypeError),
    ({"year": 0}, ValueError),
    ({"max_bytes": -1}, ValueError),
], ids=["tag_float", "pid_none", "year_zero", "negative_limit"])
def test_bad_options_are_refused(options, error):
    with pytest.raises(error):
        vg.parse_hex("00", **options)


def test_the_result_pickles_with_its_columns():
    parsed = vg.parse_hex(DEVICE_LOG, year=2026, tag="HwcDump")
    back = pickle.loads(pickle.dumps(parsed))
    assert back == parsed and back.lines.tolist() == parsed.lines.tolist() and back.tags == parsed.tags
