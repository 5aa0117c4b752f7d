#!/usr/bin/env python3
"""Python's statistics module on the sample of bench_statistik, in one run with it.

    python3 bench/python_statistics.py build/bench/bench_statistik

Asks bench_statistik for its 100 values (--print_sample, or --print_sample=equal
with --equal), times statistics.mean, variance, stdev, median, mode and
quantiles on them as floats (the median of one call per run, like the C++
figure), then runs BM_StatisticsCommand (or BM_StatisticsCommandManyEqual) on
the same machine right after and prints both figures and their ratio.
"""

import argparse
import json
import statistics
import subprocess
import timeit


def python_measures(values):
    # The thirteen fields of the command need these six functions; mode,
    # median and quantiles each sort their own copy, as a C++ measure did.
    statistics.mean(values)
    statistics.variance(values)
    statistics.stdev(values)
    statistics.median(values)
    statistics.mode(values)
    statistics.quantiles(values, n=4)
    statistics.quantiles(values, n=100)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("bench", help="path of the bench_statistik program")
    parser.add_argument("--equal", action="store_true",
                        help="the sample with many equal values")
    parser.add_argument("--repetitions", type=int, default=10)
    args = parser.parse_args()

    flag = "--print_sample=equal" if args.equal else "--print_sample"
    text = subprocess.run([args.bench, flag], check=True, capture_output=True, text=True).stdout
    values = [float(line) for line in text.split()]

    timer = timeit.Timer(lambda: python_measures(values))
    loops, _ = timer.autorange()
    runs = sorted(t / loops for t in timer.repeat(repeat=args.repetitions, number=loops))
    python_us = runs[len(runs) // 2] * 1e6

    name = "BM_StatisticsCommandManyEqual" if args.equal else "BM_StatisticsCommand"
    result = subprocess.run(
        [args.bench, f"--benchmark_filter=^{name}$",
         f"--benchmark_repetitions={args.repetitions}",
         "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    medians = [b for b in json.loads(result)["benchmarks"]
               if b.get("aggregate_name") == "median"]
    cpp_us = medians[0]["real_time"]  # the benchmark reports microseconds

    print(f"{len(values)} values, median of {args.repetitions} runs each")
    print(f"Python statistics module: {python_us:9.1f} us")
    print(f"C++ {name}: {cpp_us:9.1f} us")
    print(f"ratio: {python_us / cpp_us:.1f}")


if __name__ == "__main__":
    main()
