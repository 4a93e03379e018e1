# Sourced by the window tests: starts a virtual X display (Xvfb) for this test alone, sets
# `display` to its name once it answers, and stops it when the test's shell exits.
display=:$((90 + RANDOM % 500))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
