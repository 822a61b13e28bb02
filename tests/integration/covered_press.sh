#!/usr/bin/env bash
# Without covered=skip: potions under the screens, as always (see covered_screens.sh).
# shellcheck disable=SC2034 # read by covered_screens.sh
mode=press
source "$(dirname "$0")/covered_screens.sh"
