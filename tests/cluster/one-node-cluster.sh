# A one-node Slurm cluster for tests, started from the Debian packages (munge, slurmctld,
# slurmd, slurm-client) inside a temporary folder: its own munge key and socket, its own
# slurm.conf, state and spool, and free ports, so that it touches nothing of the machine's
# and can run beside another one. Source this file, then:
#
#   cluster_start DIR   starts the daemons in the background and exports SLURM_CONF; when they
#                       cannot start, returns 77 with the reason in cluster_trouble (one line)
#   cluster_stop        cancels what is left, stops the daemons by their process ids

# The programs a cluster needs.
cluster_programs=(munged munge slurmctld slurmd sbatch squeue sinfo scancel)
cluster_dir=
cluster_pids=()
cluster_trouble=

cluster_fail() {
  cluster_trouble=$*
  return 77
}

# A TCP port on which nothing listens.
cluster_free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 40000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && [ "$port" != "${1:-}" ]; then
      echo "$port"
      return
    fi
  done
}

cluster_write_conf() {
  local host=$1 ctld_port=$2 d_port=$3
  cat >"$cluster_dir/slurm.conf" <<EOF
ClusterName=torixtest
SlurmctldHost=$host(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$d_port
SlurmUser=$(id -un)
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$cluster_dir/munge/munge.socket
CredType=cred/munge
StateSaveLocation=$cluster_dir/state
SlurmdSpoolDir=$cluster_dir/spool
SlurmctldPidFile=$cluster_dir/slurmctld.pid
SlurmdPidFile=$cluster_dir/slurmd.pid
SlurmctldLogFile=$cluster_dir/log/slurmctld.log
SlurmdLogFile=$cluster_dir/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
MpiDefault=none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SchedulerType=sched/backfill
# Start a queued task as soon as a CPU frees, not up to 3 s later: one node, few jobs.
SchedulerParameters=batch_sched_delay=0
SelectType=select/cons_tres
SelectTypeParameters=CR_Core
ReturnToService=2
NodeName=$host NodeAddr=127.0.0.1 CPUs=$(nproc) State=UNKNOWN
PartitionName=main Nodes=$host Default=YES MaxTime=INFINITE State=UP
EOF
}

cluster_start() {
  cluster_dir=$1
  local tool
  for tool in "${cluster_programs[@]}"; do
    command -v "$tool" >/dev/null ||
      { cluster_fail "$tool is missing (scripts/install-deps installs munge, slurmctld, slurmd, slurm-client)"; return; }
  done
  [ "$(id -u)" = 0 ] || { cluster_fail "slurmd must run as root to start jobs"; return; }
  mkdir -p "$cluster_dir"/{munge,state,spool,log}
  chmod 755 "$cluster_dir" "$cluster_dir/munge"
  head -c 1024 /dev/urandom >"$cluster_dir/munge/munge.key"
  chmod 400 "$cluster_dir/munge/munge.key"

  local socket=$cluster_dir/munge/munge.socket
  munged --foreground --force --socket="$socket" --key-file="$cluster_dir/munge/munge.key" \
    --pid-file="$cluster_dir/munge/munged.pid" --seed-file="$cluster_dir/munge/munged.seed" \
    --log-file="$cluster_dir/log/munged.log" >"$cluster_dir/log/munged.out" 2>&1 &
  cluster_pids+=($!)
  local i
  for i in $(seq 50); do
    munge --socket="$socket" --no-input 2>/dev/null | unmunge --socket="$socket" >/dev/null 2>&1 && break
    [ "$i" = 50 ] && { cluster_fail "munged does not answer"; return; }
    sleep 0.2
  done

  local ctld_port d_port
  ctld_port=$(cluster_free_port)
  d_port=$(cluster_free_port "$ctld_port")
  cluster_write_conf "$(hostname -s)" "$ctld_port" "$d_port"
  export SLURM_CONF=$cluster_dir/slurm.conf
  slurmctld -D -f "$SLURM_CONF" >"$cluster_dir/log/slurmctld.out" 2>&1 &
  cluster_pids+=($!)
  slurmd -D -f "$SLURM_CONF" >"$cluster_dir/log/slurmd.out" 2>&1 &
  cluster_pids+=($!)
  for i in $(seq 120); do
    [ "$(sinfo --noheader --format=%T 2>/dev/null)" = idle ] && return 0
    sleep 0.5
  done
  cluster_fail "the node did not become idle within 60 s"
}

cluster_stop() {
  if [ -n "${SLURM_CONF:-}" ] && [ ${#cluster_pids[@]} -gt 1 ]; then
    scancel --user="$(id -un)" 2>/dev/null || true
    local i
    for i in $(seq 40); do
      [ -z "$(squeue --noheader 2>/dev/null)" ] && break
      sleep 0.5
    done
  fi
  local pid
  # slurmd, then slurmctld, then munged.
  for ((i = ${#cluster_pids[@]} - 1; i >= 0; i--)); do
    pid=${cluster_pids[i]}
    kill "$pid" 2>/dev/null || continue
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.2
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  cluster_pids=()
}
