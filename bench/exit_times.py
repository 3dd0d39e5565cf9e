#!/usr/bin/env python3
"""Interrupt-to-exit of single runs of the real executable, as a distribution.

AppProcessBench reports means of 20 exits; on a machine that other work keeps busy a few
slow exits pull those up, while the fastest single exits show what the exit itself costs.
Each run launches the executable with its data in one directory in memory (the store
exists from the second run on), lets it settle for 0.5 s, sends SIGINT and times it until
waitpid returns.

Usage: bench/exit_times.py [build/bundle/fenwo] [runs]
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def exit_time_ms(executable, env):
    app = subprocess.Popen([executable], env=env, stdout=subprocess.DEVNULL)
    time.sleep(0.5)
    start = time.perf_counter()
    os.kill(app.pid, signal.SIGINT)
    _, status = os.waitpid(app.pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
        sys.exit(f"the app ended with wait status {status}")
    return elapsed


def main():
    executable = sys.argv[1] if len(sys.argv) > 1 else "build/bundle/fenwo"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    data = tempfile.mkdtemp(prefix="fenwo-exit-", dir="/dev/shm")
    try:
        env = dict(os.environ, XDG_DATA_HOME=data)
        times = sorted(exit_time_ms(executable, env) for _ in range(runs))
    finally:
        shutil.rmtree(data)
    print(f"{runs} exits: fastest {times[0]:.2f} ms, first quartile "
          f"{times[len(times) // 4]:.2f} ms, median {statistics.median(times):.2f} ms")


if __name__ == "__main__":
    main()
