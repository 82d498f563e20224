#!/usr/bin/env python3
"""scripts/web-dist on a small stand-in site: the archive holds the site at its root and under
rules/N/, keeps the other rules versions' builds of an earlier archive (this version's replaced),
packs the same bytes twice, and refuses a folder that is no built site.

Usage: web_dist_test.py WEB_DIST WORK_FOLDER
"""
import os
import shutil
import subprocess
import sys
import tarfile

web_dist, work = sys.argv[1], sys.argv[2]
shutil.rmtree(work, ignore_errors=True)


def site(folder, rules, game):
    os.makedirs(folder)
    with open(os.path.join(folder, "index.html"), "w") as index:
        index.write(f'<meta name="flipstep-release" content="0.2.0">\n<meta name="flipstep-rules" content="{rules}">\n')
    with open(os.path.join(folder, "flipstep.js"), "w") as script:
        script.write(game)


def pack(folder, out, *extra):
    done = subprocess.run([web_dist, folder, out, *extra], capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    return done.stdout.strip()


def contents(archive):
    with tarfile.open(archive) as packed:
        return {entry.name: packed.extractfile(entry).read().decode() for entry in packed.getmembers()}


site(f"{work}/v1", "1", "rules one")
earlier = pack(f"{work}/v1", f"{work}/out1")
site(f"{work}/v2", "2", "rules two")
first = pack(f"{work}/v2", f"{work}/out2", "--keep", earlier)
top = "flipstep-site-0.2.0"
assert os.path.basename(first) == f"{top}.tar.gz", first
got = contents(first)
assert got[f"{top}/flipstep.js"] == "rules two", got
assert got[f"{top}/rules/2/flipstep.js"] == "rules two", got
assert got[f"{top}/rules/1/flipstep.js"] == "rules one", "the earlier rules version's build is kept"

# Packed again over an archive that already holds this rules version, its build is this one.
again = pack(f"{work}/v2", f"{work}/out3", "--keep", first)
with open(first, "rb") as one, open(again, "rb") as other:
    assert one.read() == other.read(), "the same site packs to the same bytes"

refused = subprocess.run([web_dist, work, f"{work}/out4"], capture_output=True, text=True)
assert refused.returncode == 2 and "holds no index.html" in refused.stderr, refused.stderr
assert not os.path.exists(f"{work}/out4"), "nothing is written for a refused site"
print("passed")
