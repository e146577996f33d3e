#!/usr/bin/env bash
# install-deps waits for the package manager: "apt-get update" is tried again while another run holds the package
# lists' lock, and every apt-get call carries the dpkg lock timeout. apt-get, dpkg-query and sudo are stand-ins
# on PATH that write down their calls; nothing is installed.
set -euo pipefail
script=$1
stubs=$(mktemp -d)
trap 'rm -rf "$stubs"' EXIT
cat >"$stubs/dpkg-query" <<'STUB'
#!/usr/bin/env bash
exit 1
STUB
cat >"$stubs/sudo" <<'STUB'
#!/usr/bin/env bash
exec "$@"
STUB
cat >"$stubs/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$*" >>"$STUB_DIR/calls"
if [[ " $* " == *" update "* ]] && [ ! -e "$STUB_DIR/unlocked" ]; then
  touch "$STUB_DIR/unlocked"
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
STUB
chmod +x "$stubs"/*
STUB_DIR=$stubs PATH="$stubs:$PATH" LARKSPAN_APT_LOCK_WAIT=30 bash "$script" >"$stubs/out" 2>&1 || {
  cat "$stubs/out" >&2
  exit 1
}
calls=$(cat "$stubs/calls")
[ "$(grep -c ' update' <<<"$calls")" -eq 2 ] || { echo "update not tried again: $calls" >&2; exit 1; }
[ "$(grep -c ' install ' <<<"$calls")" -eq 1 ] || { echo "no install: $calls" >&2; exit 1; }
if grep -qv 'DPkg::Lock::Timeout=30' <<<"$calls"; then
  echo "a call without the lock timeout: $calls" >&2
  exit 1
fi
grep -q "waiting for another package manager run" "$stubs/out" || { echo "no word of the wait" >&2; exit 1; }
