#!/usr/bin/python3
"""SaveGIF, giflib, Pillow and the floor on the same four pictures, in one run, as a table.

    /usr/bin/python3 bench/gif_peers.py build/default/bench/bench_gif_bench [--repetitions N] [--threads]

Run it under `taskset -c N` too for the one-core figures, where a machine has two cores or a
batch gives every picture its own. --threads adds a table of the threads the save chooses
against one thread.

The C++ program times SaveGIF, giflib and the floor (read the picture once, write the file) and
dumps each picture's palette indices; Pillow (Debian python3-pil) then saves the same indices as
a palette image. Every file ends synced to disk, as SaveGIF's do. Times are the median of N runs;
ratios are peer time over SaveGIF's.

Every column writes and syncs its file in the folder BENCH_GIF_DIR (default /tmp): a disk
folder gives the durable figures, /dev/shm (tmpfs, where a sync costs nothing) the coding alone.
"""
import argparse
import io
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

from PIL import Image

CASES = ["preview", "random", "runs", "shifted"]
# Where threads may cost more than they gain: equal rows, and narrow pictures of many rows.
THREAD_CASES = CASES + ["runs1k", "narrow33", "narrow64"]


def save_synced(image, out):
    with open(out, "wb") as f:
        image.save(f, "GIF", optimize=False)
        f.flush()
        os.fsync(f.fileno())
    folder = os.open(os.path.dirname(out), os.O_RDONLY)
    os.fsync(folder)
    os.close(folder)


def out_folder():
    return os.environ.get("BENCH_GIF_DIR") or "/tmp"


def pillow_ms(folder, name, repetitions):
    with open(os.path.join(folder, name + ".size")) as f:
        w, h = map(int, f.read().split())
    with open(os.path.join(folder, name + ".idx"), "rb") as f:
        indices = f.read()
    with open(os.path.join(folder, name + ".pal"), "rb") as f:
        palette = f.read()
    image = Image.frombytes("P", (w, h), indices)
    image.putpalette(palette)
    out = os.path.join(out_folder(), "bench_gif_pillow.gif")
    times = []
    # Enough saves for at least a quarter of a second a repetition.
    start = time.perf_counter()
    save_synced(image, out)
    once = time.perf_counter() - start
    inner = max(1, int(0.25 / max(once, 1e-6)))
    for _ in range(repetitions):
        start = time.perf_counter()
        for _ in range(inner):
            save_synced(image, out)
        times.append((time.perf_counter() - start) / inner * 1e3)
    size = os.path.getsize(out)
    os.remove(out)
    return statistics.median(times), size


def cpp_ms(program, repetitions, names):
    # The program reads BENCH_GIF_DIR itself.
    result = subprocess.run(
        [program, "--benchmark_format=json", "--benchmark_repetitions=%d" % repetitions,
         "--benchmark_filter=" + names,
         "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.25"],
        check=True, capture_output=True, text=True)
    times = {}
    for b in json.loads(result.stdout)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            times[b["run_name"]] = (b["real_time"], b.get("file_bytes", 0))
    return times


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--threads", action="store_true",
                        help="also time the threads the save chooses against one thread")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([args.program, "--dump=" + folder], check=True)
        cpp = cpp_ms(args.program, args.repetitions, "^(SaveGIF|giflib|floor)/")
        pillow = {name: pillow_ms(folder, name, args.repetitions) for name in CASES}
    print("| picture | SaveGIF ms | giflib ms | Pillow ms | floor ms | giflib/SaveGIF | Pillow/SaveGIF | SaveGIF/floor | bytes ours/giflib/Pillow |")
    print("|---|---|---|---|---|---|---|---|---|")
    for name in CASES:
        ours, ours_bytes = cpp["SaveGIF/" + name]
        giflib, giflib_bytes = cpp["giflib/" + name]
        floor, _ = cpp["floor/" + name]
        pil, pil_bytes = pillow[name]
        print("| %s | %.3f | %.3f | %.3f | %.3f | %.1fx | %.1fx | %.1fx | %d/%d/%d |" % (
            name, ours, giflib, pil, floor, giflib / ours, pil / ours, ours / floor,
            ours_bytes, giflib_bytes, pil_bytes))
    if args.threads:
        chosen = cpp_ms(args.program, args.repetitions, "^(chosen|one)/")
        print()
        print("| picture | chosen threads ms | one thread ms | one/chosen |")
        print("|---|---|---|---|")
        for name in THREAD_CASES:
            ms, _ = chosen["chosen/" + name]
            one, _ = chosen["one/" + name]
            print("| %s | %.3f | %.3f | %.2fx |" % (name, ms, one, one / ms))
    return 0


if __name__ == "__main__":
    sys.exit(main())
