"""What the suites share: the package, the inspector beside it, and its sample records."""

import functools
import json
import os
import subprocess

import pytest

import vantorel_graphics as vg

RECORD_NAMES = sorted(vg.RECORDS)


def graphics_parcel(*arguments, data=b""):
    """Runs the inspector the build made (or the prefix installed) and returns its output."""
    command = [os.environ.get("GRAPHICS_PARCEL", "graphics-parcel"), *arguments]
    return subprocess.run(command, input=data, capture_output=True, check=False)


@functools.lru_cache(maxsize=None)
def sample_bytes(name):
    """The inspector's sample of a record: a distinct value in every field."""
    result = graphics_parcel("sample", name)
    assert result.returncode == 0, result.stderr
    return result.stdout


def inspector_failure(name, data):
    """Where and why `graphics-parcel decode --json` says the read failed: (status number, path, byte, reason)."""
    report = json.loads(graphics_parcel("decode", name, "--json", data=data).stdout)
    status = int(report["status"].split("(")[1].rstrip(")"))
    return status, report["failure"]["path"], report["failure"]["byte"], report["failure"]["reason"]


def inspector_warnings(name, data):
    """What `graphics-parcel decode --json` warns of the first record, as (path, text)."""
    report = json.loads(graphics_parcel("decode", name, "--json", data=data).stdout)
    return [tuple(line.split(": ", 1)) for line in report["warnings"]]


@pytest.fixture(scope="session")
def layout():
    """Each record's layout by name, as vg.schema() gives it."""
    return {record["name"]: record for record in vg.schema()["records"]}
