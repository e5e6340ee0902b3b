# Sourced by printing tests: runs a private CUPS scheduler on a Unix socket in $work, with PDF queues whose output
# lands in files, and stops it on exit. Needs $work (a scratch folder) and a fail function from the caller.
#
# The scheduler has its own configuration, spool and logs under $work and listens only on its socket, so it never
# meets a system scheduler; clients and Qt find it through CUPS_SERVER. It is stopped with SIGTERM by its PID.

cups_session_pid=

cups_session_stop() {
  [ -n "$cups_session_pid" ] || return 0
  kill "$cups_session_pid" 2>/dev/null || true
  local i
  for i in $(seq 50); do
    kill -0 "$cups_session_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$cups_session_pid" 2>/dev/null || true
  cups_session_pid=
}

# cups_session_start: starts the scheduler and exports CUPS_SERVER, or fails the test.
cups_session_start() {
  local tool
  for tool in cupsd lpadmin lpstat ipptool pdfinfo pdftotext; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh installs it)"
  done
  local root="$work/cups"
  # Filters and backends run as the unprivileged lp user: they must reach the spool, the PPDs and the output.
  chmod 755 "$work"
  mkdir -p "$root/conf/ppd" "$root/spool/tmp" "$root/cache" "$root/state" "$root/log" "$root/out"
  chmod 1777 "$root/spool/tmp" "$root/out"
  cat >"$root/conf/cupsd.conf" <<CONF
Listen $root/cups.sock
LogLevel warn
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
  # FileDevice lets a queue write its output to a file: URI.
  cat >"$root/conf/cups-files.conf" <<CONF
ServerRoot $root/conf
RequestRoot $root/spool
TempDir $root/spool/tmp
CacheDir $root/cache
StateDir $root/state
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
FileDevice Yes
SystemGroup root
CONF
  cupsd -f -c "$root/conf/cupsd.conf" -s "$root/conf/cups-files.conf" >"$root/log/cupsd.out" 2>&1 &
  cups_session_pid=$!
  export CUPS_SERVER="$root/cups.sock"
  # lpstat -r exits 0 also when no scheduler answers: only its text tells.
  local deadline=$((SECONDS + 15))
  until [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]; do
    kill -0 "$cups_session_pid" 2>/dev/null ||
      fail "cupsd did not start: $(cat "$root/log/cupsd.out" "$root/log/error_log" 2>/dev/null)"
    ((SECONDS < deadline)) || fail "cupsd never answered on $CUPS_SERVER"
    sleep 0.1
  done
}

# cups_session_add_pdf_queue NAME FILE: a default queue that passes PDF through unchanged into FILE.
cups_session_add_pdf_queue() {
  local name="$1" file="$2"
  lpadmin -p "$name" -v "file://$file" -E -m lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd 2>"$work/lpadmin.log" ||
    fail "lpadmin could not add $name: $(cat "$work/lpadmin.log")"
  lpadmin -d "$name" 2>>"$work/lpadmin.log" ||
    fail "lpadmin could not make $name the default: $(cat "$work/lpadmin.log")"
}

# cups_session_job NAME ID ATTRIBUTE: one attribute of a job of the queue ("job-name", "job-state"), or nothing when
# there is no such job. A job that has just completed is briefly missing from Get-Jobs lists while the scheduler
# unloads it, so jobs are asked for one by one. Anonymous queries hide the names, so the query says who asks.
cups_session_job() {
  local name="$1" id="$2" attribute="$3"
  # ipptool expands variables in attribute values but not in DISPLAY, so the attribute is written in.
  cat >"$work/job.test" <<TEST
{
  OPERATION Get-Job-Attributes
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri \$uri
  ATTR integer job-id \$id
  ATTR name requesting-user-name \$user
  ATTR keyword requested-attributes $attribute
  STATUS successful-ok
  DISPLAY $attribute
}
TEST
  local socket
  socket=$(printf '%s' "$CUPS_SERVER" | sed 's|/|%2F|g')
  { ipptool -d "user=$(id -un)" -d "id=$id" -t "ipp://$socket/printers/$name" \
      "$work/job.test" || true; } | sed -n "s/^ *$attribute ([^)]*) = //p"
}

# cups_session_wait_completed NAME ID SECONDS: waits until the job has completed, or fails the test.
cups_session_wait_completed() {
  local name="$1" id="$2" deadline=$((SECONDS + $3))
  until [ "$(cups_session_job "$name" "$id" job-state)" = completed ]; do
    ((SECONDS < deadline)) ||
      fail "job $id of $name did not complete: '$(cups_session_job "$name" "$id" job-state)' $(lpstat -o "$name")"
    sleep 0.1
  done
}
