#!/usr/bin/env bash
# The demo's output filter: Qt's harmless platform notices and the missing sound server's go, a repeated audio
# notice shows once, the liveness poll shows only when its answer changes (an order between two polls does not
# bring it back), every other line passes in order, a repeated order line included, and a last line without its
# line end.
set -euo pipefail
filter=$1
input=$'QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to \'/tmp/runtime-root\'\nThis plugin does not support raise()\nsamplehost: keep me\nNo audio device detected\nPulseAudioService: pa_context_connect() failed\nNo audio device detected\nThis plugin does not support propagateSizeHints()\nQStandardPaths: wrong permissions on runtime directory /run/user/0, 0755 instead of 0700\nThis plugin does not support setParent!\nNo audio device detected\nEVENT CheckParentAlive\tTrue\nEVENT CheckParentAlive\tTrue\nEVENT OrderSashineFromIta\t01\nEVENT OrderSashineFromIta\t01\nEVENT CheckParentAlive\tTrue\nEVENT CheckParentAlive\tFalse\nEVENT CheckParentAlive\tFalse\nlast line'
expected=$'samplehost: keep me\nNo audio device detected\nThis plugin does not support setParent!\nEVENT CheckParentAlive\tTrue\nEVENT OrderSashineFromIta\t01\nEVENT OrderSashineFromIta\t01\nEVENT CheckParentAlive\tFalse\nlast line'
actual=$(printf '%s' "$input" | "$filter")
if [ "$actual" != "$expected" ]; then
  printf 'expected:\n%s\n---\nactual:\n%s\n' "$expected" "$actual" >&2
  exit 1
fi
