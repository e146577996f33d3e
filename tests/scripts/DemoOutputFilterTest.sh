#!/usr/bin/env bash
# The demo's output filter: Qt's harmless platform notices go, a repeated audio notice shows once, every other
# line passes in order, a last line without its line end included.
set -euo pipefail
filter=$1
input=$'QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to \'/tmp/runtime-root\'\nThis plugin does not support raise()\nsamplehost: keep me\nNo audio device detected\nPulseAudioService: pa_context_connect() failed\nNo audio device detected\nThis plugin does not support propagateSizeHints()\nQStandardPaths: wrong permissions on runtime directory /run/user/0, 0755 instead of 0700\nThis plugin does not support setParent!\nNo audio device detected\nlast line'
expected=$'samplehost: keep me\nNo audio device detected\nPulseAudioService: pa_context_connect() failed\nThis plugin does not support setParent!\nlast line'
actual=$(printf '%s' "$input" | "$filter")
if [ "$actual" != "$expected" ]; then
  printf 'expected:\n%s\n---\nactual:\n%s\n' "$expected" "$actual" >&2
  exit 1
fi
