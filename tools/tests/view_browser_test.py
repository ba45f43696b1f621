"""`graphics-parcel view` in a real browser: headless Chromium driven by
Selenium opens pages the built program wrote and checks what a user sees.

    view_browser_test.py PROGRAM [CHROMIUM [CHROMEDRIVER]]

Chromium and its driver are looked for on PATH unless named here or in
CHROMIUM and CHROMEDRIVER. Without them, or without Selenium, the test
exits with status 77, which ctest reports as skipped.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zlib

SKIPPED = 77

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
except ImportError as error:
    webdriver = None
    SELENIUM_MISSING = str(error)

PROGRAM = None
CHROMIUM = None
CHROMEDRIVER = None

ABSENT_CROP_RECT3 = "54000000 07000000 01000000 14000000 00000000 00000000 80070000 38040000 00000000"


def run(*args, data=b""):
    return subprocess.run([PROGRAM, *args], input=data, capture_output=True, check=False)


def sample(type_name):
    result = run("sample", type_name)
    assert result.returncode == 0, result.stderr
    return result.stdout


def schema():
    result = run("schema", "--json")
    assert result.returncode == 0, result.stderr
    return {record["name"]: record for record in json.loads(result.stdout)["records"]}


def schema_span(records, type_name, path):
    """The bytes [begin, end) of a field of a complete record, from the
    schema's offsets: "sfInfo.cropRect2", "entries[2].array11"."""
    record, base = records[type_name], 0
    begin, end = 0, record["size"]
    for step in path.split("."):
        name, _, index = step.partition("[")
        fields = record["fields"]
        at = next(i for i, field in enumerate(fields) if field["name"] == name)
        field = fields[at]
        begin = base + field["offset"]
        end = base + (fields[at + 1]["offset"] if at + 1 < len(fields) else record["size"])
        if field["kind"] == "record":
            record, base = records[field["type"]], begin + 4
        elif field["kind"] == "record array" and index:
            record = records[field["element"]]
            begin = begin + 4 + int(index.rstrip("]")) * (4 + record["size"])
            end, base = begin + 4 + record["size"], begin + 4
    return begin, end


def not_blank(png):
    """Whether a PNG holds more than a few distinct byte values: a blank page
    decompresses to a handful."""
    at, pixels = 8, b""
    while at < len(png):
        length = int.from_bytes(png[at:at + 4], "big")
        kind = png[at + 4:at + 8]
        if kind == b"IDAT":
            pixels += png[at + 8:at + 8 + length]
        at += 12 + length
    return len(set(zlib.decompress(pixels))) > 16


class ViewPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="graphics_parcel_view_")
        options = Options()
        for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--window-size=1400,900"):
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.add_argument("--user-data-dir=" + os.path.join(cls.folder, "profile"))
        options.binary_location = CHROMIUM
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        cls.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        cls.records = schema()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def open(self, type_name, data, *args):
        """Writes the page with `view`, opens it, and returns `decode --json`'s report of the same input."""
        return json.loads(self.load(type_name, data, *args).stdout)

    def open_stream(self, type_name, data, *args):
        """The same for `view --all`, returning the lines of `decode --all --json`."""
        report = self.load(type_name, data, "--all", *args)
        return [json.loads(line) for line in report.stdout.splitlines()]

    def load(self, type_name, data, *args):
        """Opens the page `view ARGS` writes, which must ask for nothing, log
        nothing and show something; returns `decode --json ARGS` of the same input."""
        page = os.path.join(self.folder, type_name + ".html")
        result = run("view", type_name, *args, "-o", page, data=data)
        report = run("decode", type_name, "--json", *args, data=data)
        self.assertEqual(result.returncode, report.returncode, result.stderr)
        self.driver.get("file://" + page)
        self.assertEqual(self.driver.get_log("browser"), [])
        resources = self.driver.execute_script("return performance.getEntriesByType('resource').length")
        self.assertEqual(resources, 0)
        self.assertTrue(not_blank(self.driver.get_screenshot_as_png()))
        return report

    def headings(self):
        """The tree's lines of fields and frames, elements left out, and the summaries under long arrays."""
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#tree .row:not([data-element]) .heading, #tree .summary')]"
            ".map((line) => line.textContent)")

    def descriptions(self):
        """What pointing at each word of the hex pane says."""
        return self.driver.execute_script("return record.layout.words.map(describe)")

    def in_view(self, element, pane):
        """Whether `element` lies inside what its scrolled pane shows."""
        return self.driver.execute_script(
            "const [inner, outer] = [arguments[0].getBoundingClientRect(), arguments[1].getBoundingClientRect()];"
            "return inner.top >= outer.top && inner.bottom <= outer.bottom &&"
            " inner.left >= outer.left && inner.right <= outer.right", element, pane)

    def assert_drawn_as_decode_prints(self, type_name, data, offset=0):
        """The tree's lines and the words' descriptions are what `decode`
        and `decode --words` print of the record at `offset`."""
        tree = run("decode", type_name, "--charset", "utf-8", "--offset", str(offset), data=data).stdout.decode()
        expected = [line.strip().replace("; --full shows all", "") for line in tree.splitlines()
                    if not line.strip().startswith("(")]
        self.assertEqual(self.headings(), expected)
        words = run("decode", type_name, "--words", "--offset", str(offset), data=data).stdout.decode().splitlines()
        # The page names the missing bytes of the input's end, where decode leaves a blank.
        shown = [" ".join(line.replace("(none)", "").split()) for line in self.descriptions()]
        first = next(at for at, line in enumerate(words) if line.startswith(f"@{offset} "))
        self.assertEqual(shown, [" ".join(line.split()) for line in words[first:first + len(shown)]])

    def row(self, path):
        return self.driver.find_element(By.CSS_SELECTOR, f'.row[data-path="{path}"]')

    def cell(self, offset):
        return self.driver.find_element(By.CSS_SELECTOR, f'.word[data-offset="{offset}"]')

    def offsets(self, selector):
        return self.driver.execute_script(
            "return [...document.querySelectorAll(arguments[0])].map((cell) => Number(cell.dataset.offset))", selector)

    def highlighted(self):
        return self.offsets(".word.selected")

    def info(self):
        return self.driver.find_element(By.ID, "info").text

    def assert_selects(self, type_name, field):
        self.row(f"{type_name}.{field}").click()
        begin, end = schema_span(self.records, type_name, field)
        self.assertEqual(self.highlighted(), list(range(begin, end, 4)), field)

    def test_healthy_record_selects_each_fields_words_and_names_each_word(self):
        self.open("SfInfo", sample("SfInfo"))
        for field in self.records["SfInfo"]["fields"]:
            self.assert_selects("SfInfo", field["name"])
        for path, offset in (("SfInfo.value1", 4), ("SfInfo.cropRect2", 8), ("SfInfo.cropRect2.value3", 24),
                             ("SfInfo.value10", 80)):
            ActionChains(self.driver).move_to_element(self.cell(offset)).perform()
            self.assertTrue(self.info().startswith(f"@{offset} "), self.info())
            self.assertIn(path, self.info())

    def test_absent_record_is_marked_at_the_failure(self):
        report = self.open("SfInfo", ABSENT_CROP_RECT3.encode(), "--hex")
        failure = report["failure"]
        self.assertEqual(self.offsets(".word.failure"), [failure["byte"]])
        row = self.row(failure["path"])
        self.assertIn("failure", row.get_attribute("class"))
        self.assertIn(failure["reason"], self.driver.find_element(By.CSS_SELECTOR, ".failure-text").text)
        self.assert_selects("SfInfo", "cropRect2")

    def test_truncated_record_is_marked_where_decode_stops(self):
        report = self.open("HwcInfoV1", sample("HwcInfoV1")[:200])
        failure = report["failure"]
        self.assertEqual(self.offsets(".word.failure"), [failure["byte"]])
        self.assertIn("failure", self.row(failure["path"]).get_attribute("class"))
        for field in ("basicBufferInfo", "sfInfo", "sfInfo.cropRect3", "frameNumberInfo"):
            self.assert_selects("HwcInfoV1", field)

    def test_largest_record_selects_nested_arrays_and_their_elements(self):
        self.open("IspStatisticsBatch", sample("IspStatisticsBatch"))
        for field in ("entries", "entries[0]", "entries[3].value7", "entries[2].array11", "value2"):
            self.assert_selects("IspStatisticsBatch", field)
        array = self.row("IspStatisticsBatch.entries[2].array11")
        array.find_element(By.CLASS_NAME, "toggle").click()
        begin, _ = schema_span(self.records, "IspStatisticsBatch", "entries[2].array11")
        self.row("IspStatisticsBatch.entries[2].array11[1000]").click()
        self.assertEqual(self.highlighted(), [begin + 4 + 4 * 1000])
        elements = self.driver.execute_script(
            "return [...document.querySelectorAll('.row[data-element]')].map((row) => row.textContent)")
        self.assertEqual(len(elements), 1024)
        for index, text in enumerate(elements):
            self.assertTrue(text.strip().startswith(f"[{index}] @{begin + 4 + 4 * index} = "), text)

    def test_warnings_stand_at_the_node_they_are_about(self):
        data = bytearray(sample("SfInfo"))
        data[8:12] = (2).to_bytes(4, "little")  # cropRect2's presence flag
        data[0:4] = (len(data) + 8).to_bytes(4, "little")  # a frame longer than the input
        report = self.open("SfInfo", bytes(data))
        shown = self.driver.execute_script(
            "return [...document.querySelectorAll('#tree .warning')].map((line) =>"
            " [line.parentElement.querySelector(':scope > .row').dataset.path, line.textContent])")
        self.assertEqual(sorted(shown), sorted([[warning.split(": ")[0], "warning: " + warning]
                                                for warning in report["warnings"]]))
        self.assertEqual(len(shown), 2)
        warned = self.driver.execute_script(
            "return [...document.querySelectorAll('.row.warned')].map((row) => row.dataset.path)")
        self.assertEqual(sorted(warned), ["SfInfo", "SfInfo.cropRect2"])
        self.assertTrue(self.driver.find_element(By.ID, "verdict").text.endswith("; 2 warnings from the inspector"))

    def test_keyboard_moves_both_panes_in_step(self):
        self.open("SfInfo", sample("SfInfo"))
        root = self.row("SfInfo")
        root.click()
        root.send_keys(Keys.ARROW_DOWN)
        self.assertEqual(self.highlighted(), [4])
        active = self.driver.switch_to.active_element
        active.send_keys(Keys.ARROW_DOWN)
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("data-path"), "SfInfo.cropRect2")
        self.driver.switch_to.active_element.send_keys(Keys.ARROW_LEFT)
        self.assertFalse(self.row("SfInfo.cropRect2.value1").is_displayed())
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        self.assertTrue(self.row("SfInfo.cropRect2.value1").is_displayed())

        first = self.cell(0)
        first.click()
        for key, offset in ((Keys.ARROW_DOWN, 32), (Keys.ARROW_RIGHT, 36), (Keys.ARROW_UP, 4)):
            self.driver.switch_to.active_element.send_keys(key)
            self.assertTrue(self.info().startswith(f"@{offset} "), self.info())
        self.driver.switch_to.active_element.send_keys(Keys.ENTER)
        selected = self.driver.find_element(By.CSS_SELECTOR, ".row.selected")
        self.assertEqual(selected.get_attribute("data-path"), "SfInfo.value1")

    def test_values_and_summaries_are_those_decode_prints(self):
        for type_name in ("FrameNumberInfo", "NnModelInfo", "SmvrInfo", "IspStatistics128Bin", "DolbyFaceContour"):
            with self.subTest(type_name):
                data = sample(type_name)
                self.open(type_name, data)
                self.assert_drawn_as_decode_prints(type_name, data)

    def test_selecting_names_how_many_words(self):
        self.open("SfInfo", sample("SfInfo"))
        for path, words in (("SfInfo.value1", "1 word from @4"), ("SfInfo.cropRect2", "6 words from @8")):
            self.row(path).click()
            self.assertEqual(self.info(), f"{path}: {words}")

    def test_clicking_the_failing_word_selects_the_field_that_failed(self):
        # The first fails at a flag, the second at the input's end, the third at a word never read.
        for type_name, data in (("SfInfo", bytes.fromhex(ABSENT_CROP_RECT3.replace(" ", ""))),
                                ("SfInfo", sample("SfInfo")[:40]),
                                ("HwcInfoV1", sample("HwcInfoV1")[:200])):
            with self.subTest(type_name, size=len(data)):
                failure = self.open(type_name, data)["failure"]
                self.driver.find_element(By.CSS_SELECTOR, ".word.failure").click()
                selected = self.driver.find_element(By.CSS_SELECTOR, ".row.selected")
                self.assertEqual(selected.get_attribute("data-path"), failure["path"])

    def test_the_failure_is_in_view_when_the_page_opens(self):
        data = sample("IspStatisticsBatch")
        failure = self.open("IspStatisticsBatch", data[:len(data) - 64])["failure"]
        cell = self.driver.find_element(By.CSS_SELECTOR, ".word.failure")
        self.assertEqual(int(cell.get_attribute("data-offset")), failure["byte"])
        self.assertTrue(self.in_view(cell, self.driver.find_element(By.ID, "hex-pane")))
        row = self.row(failure["path"])
        self.assertTrue(self.in_view(row, self.driver.find_element(By.ID, "tree-pane")))

    def test_long_array_rows_stay_inside_the_tree_pane(self):
        data = bytearray(sample("TimestampInfo"))
        begin, _ = schema_span(self.records, "TimestampInfo", "array3")
        data[begin + 4:begin + 4 + 48] = (-2147483648).to_bytes(4, "little", signed=True) * 12
        self.open("TimestampInfo", bytes(data))
        pane = self.driver.find_element(By.ID, "tree-pane")
        self.assertTrue(self.in_view(self.row("TimestampInfo.array3").find_element(By.CLASS_NAME, "heading"), pane))
        self.assertLessEqual(*self.driver.execute_script(
            "return [arguments[0].scrollWidth, arguments[0].clientWidth]", pane))

    def test_stream_page_opens_at_the_failure_and_draws_each_record_chosen(self):
        record = sample("SfInfo")
        flagged = bytearray(record)
        flagged[8:12] = (2).to_bytes(4, "little")  # cropRect2's presence flag
        data = record + bytes(flagged) + record + record[:40]
        lines = self.open_stream("SfInfo", data)
        self.assertEqual(len(lines), 4)
        self.assertTrue(self.driver.find_element(By.ID, "title").text.startswith("4 records of SfInfo"))
        self.assertIn(lines[3]["failure"]["reason"], self.driver.find_element(By.ID, "verdict").text)
        slider = self.driver.find_element(By.ID, "record-slider")
        self.assertEqual(slider.get_attribute("value"), "3")
        cell = self.driver.find_element(By.CSS_SELECTOR, ".word.failure")
        self.assertEqual(int(cell.get_attribute("data-offset")), lines[3]["failure"]["byte"])
        self.assert_drawn_as_decode_prints("SfInfo", data, lines[3]["offset"])

        slider.send_keys(Keys.HOME)
        for line in lines:
            with self.subTest(record=line["index"]):
                self.assertEqual(self.driver.find_element(By.ID, "record-number").get_attribute("value"),
                                 str(line["index"]))
                self.assert_drawn_as_decode_prints("SfInfo", data, line["offset"])
                place = self.driver.find_element(By.ID, "record-place").text
                self.assertTrue(place.startswith(f"of 4: @{line['offset']} to "), place)
                warned = self.driver.execute_script(
                    "return [...document.querySelectorAll('.row.warned')].map((row) => row.dataset.path)")
                self.assertEqual(warned, [warning.split(": ")[0] for warning in line["warnings"]])
                self.assert_selects_at(line["offset"], "SfInfo", "cropRect2")
                slider.send_keys(Keys.ARROW_RIGHT)
        # The failed record's verdict is the stream's, said once above.
        self.assertEqual(self.driver.find_element(By.ID, "record-verdict").text, "")
        notable = self.driver.find_elements(By.CSS_SELECTOR, "#notable button")
        self.assertEqual([button.text for button in notable], ["1", "3"])
        notable[0].click()
        self.assertEqual(slider.get_attribute("value"), "1")
        self.assertTrue(self.driver.find_element(By.ID, "record-verdict").text.endswith(
            "; 1 warning from the inspector"))

    def test_stream_page_draws_a_record_whose_layout_it_left_out(self):
        record = sample("SfInfo")
        data = b"".join(record[:8] + (flag).to_bytes(4, "little") + record[12:] for flag in range(2, 702))
        self.open_stream("SfInfo", data)
        number = self.driver.find_element(By.ID, "record-number")
        number.clear()
        number.send_keys("699")
        self.assertIn("left out of the page", self.driver.find_element(By.ID, "record-verdict").text)
        self.assertIn("records are drawn without their trees and words", self.driver.find_element(By.ID, "general").text)
        self.assertEqual(self.driver.get_log("browser"), [])

    def test_large_input_shows_the_record_and_says_what_was_left_out(self):
        record = sample("HwcInfoV1")
        offset = 8 << 20
        data = bytes(offset) + record + bytes((16 << 20) - offset - len(record))
        self.open("HwcInfoV1", data, "--offset", str(offset))
        offsets = self.offsets(".word")
        self.assertLess(offsets[0], offset)
        self.assertGreater(offsets[-1], offset + len(record))
        self.assertLess(len(offsets), 2000)
        left_out = self.driver.find_element(By.ID, "left-before").text + self.driver.find_element(By.ID, "left-after").text
        self.assertIn(f"@0 to @{offsets[0]}", left_out)
        self.assertIn(f"to @{16 << 20}", left_out)
        self.assert_selects_at(offset, "HwcInfoV1", "sfInfo")

    def assert_selects_at(self, base, type_name, field):
        self.row(f"{type_name}.{field}").click()
        begin, end = schema_span(self.records, type_name, field)
        self.assertEqual(self.highlighted(), list(range(base + begin, base + end, 4)), field)


def find(named, environment, fallback):
    return named or os.environ.get(environment) or shutil.which(fallback[0]) or (
        shutil.which(fallback[1]) if len(fallback) > 1 else None)


def main():
    global PROGRAM, CHROMIUM, CHROMEDRIVER
    arguments = sys.argv[1:] + [""] * 3
    PROGRAM = arguments[0]
    CHROMIUM = find(arguments[1], "CHROMIUM", ("chromium", "chromium-browser"))
    CHROMEDRIVER = find(arguments[2], "CHROMEDRIVER", ("chromedriver",))
    missing = []
    if webdriver is None:
        missing.append(f"Selenium ({SELENIUM_MISSING}; Debian's python3-selenium, for /usr/bin/python3)")
    if not CHROMIUM:
        missing.append("chromium (set CHROMIUM to its path)")
    if not CHROMEDRIVER:
        missing.append("chromedriver (set CHROMEDRIVER to its path)")
    if missing:
        print("SKIPPED: the browser test needs " + ", ".join(missing) +
              "; scripts/install-packages browser installs them", file=sys.stderr)
        return SKIPPED
    del sys.argv[1:]
    return 0 if unittest.main(exit=False, verbosity=2).result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
