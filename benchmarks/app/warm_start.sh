#!/usr/bin/env bash
# The program's warm start beside that of a bare window, as separate processes on one screen:
#   benchmarks/app/warm_start.sh [BUILD_DIR]   (on a screen, after: cmake --build --preset dev --target benchmarks)
# A start counts until its window is on the screen. The program's window shows with the home screen in it, and logs the
# user in at its first turn of the event loop. The first start of the program makes its data folder and is not counted.
# The two take turns, RUNS times each (default 15), so that a busy computer slows both alike; each figure is the
# median, with the quickest and the slowest start beside it. Under scripts/with-sound-servers the program also meets
# PulseAudio and JACK.
set -euo pipefail
build=$(realpath "${1:-build/dev}")
program="$build/Kelvorane/KelvoraneFMX"
bare="$build/bin/bare_window"
runs=${RUNS:-15}

# The starts use a home folder of their own, as a new user would.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache

now() { date +%s%N; }

# Starts the command, waits for a visible window whose title matches, and prints the milliseconds it took. With a
# file name as the third argument it also writes the process's memory there.
start_ms() {
    local title=$1 command=$2 memory=${3:-}
    local begin pid
    begin=$(now)
    "$command" >/dev/null 2>"$home/stderr.txt" &
    pid=$!
    # xdotool's own waiting looks only twice a second
    local deadline=$((begin + 60000000000))
    until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do
        if (($(now) > deadline)) || ! kill -0 "$pid" 2>/dev/null; then
            # A virtual screen that is kept busy enough refuses a connection now and then: such a start is made
            # again, and said so
            if grep -q 'platform plugin' "$home/stderr.txt" && ((${retried:-0} < 3)); then
                echo "no screen for: $title, started again" >&2
                retried=$((${retried:-0} + 1)) start_ms "$@"
                return
            fi
            echo "no window: $title" >&2
            tail -5 "$home/stderr.txt" >&2
            return 1
        fi
        sleep 0.005
    done
    echo $((($(now) - begin) / 1000000))
    if [[ -n $memory ]]; then
        sleep 1
        grep -E 'VmRSS|RssAnon|RssFile|RssShmem' "/proc/$pid/status" >"$memory"
        # A JACK server's segment is mapped by each of its clients; this share counts it once among them.
        grep -E '^Pss:' "/proc/$pid/smaps_rollup" >>"$memory"
        idle_percent "$pid" >"$memory.idle"
    fi
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
}

# The share of one core that the process takes over ten seconds at rest.
idle_percent() {
    local before after
    before=$(cpu_ticks "$1")
    sleep 10
    after=$(cpu_ticks "$1")
    awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f\n", 100 * t / hz / 10 }'
}

# User and system time of the process in clock ticks; its name, which may hold spaces, ends at the last ")".
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
spread() { sort -n | awk 'NR == 1 { low = $1 } { high = $1 } END { printf "%s-%s", low, high }'; }

start_ms '^Kelvorane [0-9]' "$program" >/dev/null
for _ in $(seq "$runs"); do
    bare_run=$(start_ms '^Bare window$' "$bare")
    program_run=$(start_ms '^Kelvorane [0-9]' "$program")
    echo "$bare_run $program_run"
done >"$home/starts.txt"
start_ms '^Kelvorane [0-9]' "$program" "$home/memory.txt" >/dev/null

bare_ms=$(cut -d' ' -f1 "$home/starts.txt" | median)
program_ms=$(cut -d' ' -f2 "$home/starts.txt" | median)
pair_ratios=$(awk '{ printf "%.2f\n", $2 / $1 }' "$home/starts.txt")
echo "bare window:   ${bare_ms} ms (median of $runs; $(cut -d' ' -f1 "$home/starts.txt" | spread) ms)"
echo "program, warm: ${program_ms} ms (median of $runs; $(cut -d' ' -f2 "$home/starts.txt" | spread) ms)"
awk -v p="$program_ms" -v b="$bare_ms" 'BEGIN { printf "ratio:         %.1f (at most 5)", p / b }'
echo "; of each pair: median $(median <<<"$pair_ratios"), $(spread <<<"$pair_ratios")"
echo "load:         $(cut -d' ' -f1-3 /proc/loadavg)"
echo "memory of the program at its home screen:"
sed 's/^/  /' "$home/memory.txt"
echo "idle:          $(cat "$home/memory.txt".idle) % of one core (under 3)"
