# Sourced by the Orca checks, after scripts/xvfb-session.sh: Orca's settings
# in the session's home ($work/home) with no speech server (the speech goes
# to Orca's debug log, not to a sound card) and no braille display.
# shellcheck shell=bash
# $work: the session's folder, made by scripts/xvfb-session.sh.
# shellcheck disable=SC2154
mkdir -p "$work/home/.local/share/orca"
cat >"$work/home/.local/share/orca/user-settings.conf" <<'JSON'
{"general": {"speechServerFactory": "nospeech", "speechFactoryModules": [],
             "enableBraille": false, "activeProfile": ["Default", "default"],
             "startingProfile": ["Default", "default"]},
 "profiles": {"default": {"profile": ["Default", "default"],
                          "speechServerFactory": "nospeech", "speechFactoryModules": [],
                          "enableBraille": false}},
 "pronunciations": {}, "keybindings": {}}
JSON
