# Sourced by the scripts that try the project on a fresh Debian 12 machine (as root):
# a minbase root made by debootstrap, anew each time, from the base system's packages
# downloaded once into WORK/debian12-minbase.tgz. DEBIAN_MIRROR overrides the mirror.

# make_fresh_root WORK: makes WORK/root with /proc, /sys and /dev mounted in it, and removes
# it (mounts first) when the calling script exits. Sets fresh_root and fresh_log.
make_fresh_root() {
  local work=$1 mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
  fresh_root=$work/root
  fresh_log=$work/log
  mkdir -p "$work"
  if [ ! -f "$work/debian12-minbase.tgz" ]; then
    rm -rf "$work/download"
    debootstrap --variant=minbase --make-tarball="$work/debian12-minbase.tgz" bookworm "$work/download" "$mirror"
    rm -rf "$work/download"
  fi
  trap remove_fresh_root EXIT
  remove_fresh_root
  debootstrap --variant=minbase --unpack-tarball="$work/debian12-minbase.tgz" bookworm "$fresh_root" "$mirror" >/dev/null
  mount -t proc proc "$fresh_root/proc"
  # /sys with the control groups mounted below it, as on a machine booted with systemd (the
  # Slurm daemons of the cluster test need them).
  local m
  for m in sys dev; do
    mount --rbind "/$m" "$fresh_root/$m"
    mount --make-rslave "$fresh_root/$m"
  done
}

# Unmounts what make_fresh_root mounted and removes the root; never crosses into a mount
# that is still there.
remove_fresh_root() {
  local m
  for m in dev sys proc; do umount -R "$fresh_root/$m" 2>/dev/null || true; done
  rm -rf --one-file-system "$fresh_root"
}

# in_root COMMAND...: runs a command in the root with a clean environment; its messages go
# to the log, shown when it fails.
in_root() {
  chroot "$fresh_root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 "$@" 2>"$fresh_log" ||
    { local status=$?; cat "$fresh_log" >&2; return $status; }
}
