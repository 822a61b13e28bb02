#!/usr/bin/env bash
# covered=skip: no potion under a menu, a dim or a black screen (see covered_screens.sh).
# shellcheck disable=SC2034 # read by covered_screens.sh
mode=skip
source "$(dirname "$0")/covered_screens.sh"
