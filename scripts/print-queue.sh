#!/usr/bin/env bash
# Starts the print scheduler when it is not running and gives it a PDF printer,
# the queue "Tiravo-PDF" (Debian's cups-pdf), so the print tests can print a
# sheet through the real print path and read the PDF it makes. As root
# directly, through sudo otherwise.
set -euo pipefail
queue=${1:-Tiravo-PDF}

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi

if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
  # No service manager on a build machine: the scheduler starts itself in the background.
  "${SUDO[@]}" /usr/sbin/cupsd
  for _ in $(seq 50); do
    lpstat -r 2>/dev/null | grep -q 'is running' && break
    sleep 0.2
  done
fi

if ! lpstat -v "$queue" >/dev/null 2>&1; then
  ppd=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/ppd/cups-pdf/CUPS-PDF*.ppd 2>/dev/null | head -n 1)
  "${SUDO[@]}" lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd"
fi
"${SUDO[@]}" cupsenable "$queue"
"${SUDO[@]}" cupsaccept "$queue"
lpstat -p "$queue"
