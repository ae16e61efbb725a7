#!/usr/bin/env bash
# Installs what the build, the tests and the program need on Debian 12.
# Idempotent: does nothing (and says nothing) when everything is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build
  qtbase5-dev qtbase5-dev-tools qtmultimedia5-dev libqt5multimedia5-plugins
  # Qt Multimedia's video player plays through GStreamer; installed without
  # recommends it has no plugins: base (playback, typefinding, conversion),
  # good (AVI, MP4/MOV and Matroska demuxers, JPEG and VPx decoders,
  # PulseAudio sink) and libav (H.264, HEVC, AAC: the videos of cameras and
  # phones). The player asks GStreamer itself which codec a refused video
  # needs (the development files of its plugins' utilities).
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev pkgconf
  qttools5-dev qttools5-dev-tools qttranslations5-l10n
  locales
  libedf-dev
  # Printouts for a printer go to its CUPS queue through libcups.
  libcups2-dev
  # Window placement is tested under a real window manager (openbox) on
  # virtual displays: Xvfb, and Xorg's dummy driver with xrandr for two monitors;
  # xdotool moves a window through the window manager as the user drags it.
  # A test plays the window manager's late answers through its own X connection.
  xvfb openbox xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils xdotool libxcb1-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# A first install takes minutes: apt's downloads and each package set up are
# shown as they come, so it never looks hung.
apt_steps() { grep --line-buffered -E '^(Get:|Hit:|Unpacking |Setting up )' || true; }
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing ${missing[*]} ..."
  $SUDO apt-get update -q | apt_steps
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}" | apt_steps
fi

# The tests check number parsing and formatting under a Polish locale, and
# the text tables under English and German ones too.
generate=0
for name in pl_PL en_US de_DE; do
  if ! locale -a 2>/dev/null | grep -qix "${name}\.utf-\?8"; then
    $SUDO sed -i "s/^# *\(${name}\.UTF-8 UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${name}\.UTF-8 UTF-8" /etc/locale.gen || echo "${name}.UTF-8 UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    generate=1
  fi
done
if [ "$generate" -eq 1 ]; then
  $SUDO locale-gen >/dev/null
fi
