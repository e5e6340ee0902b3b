#!/bin/bash
# bash completion of numlet-cli: subcommands, a subcommand's options and an option's values.
# Usage: cli_completion.sh PATH/TO/numlet-cli.bash-completion
set -u
shopt -s extglob
source "$1" || { echo "cli_completion: cannot load $1" >&2; exit 1; }
failures=0

# expect "EXPECTED WORDS" WORD...: completes the last WORD of the command line WORD...
expect() {
    local expected=$1; shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _numlet_cli
    local got="${COMPREPLY[*]}"
    if [ "$got" != "$expected" ]; then
        echo "cli_completion: '$*' completes to '$got', expected '$expected'" >&2
        failures=$((failures + 1))
    fi
}

expect "calc comb" numlet-cli c
expect "engine eval encode" numlet-cli e
expect "--decimals --keep-space --filtrate-comma --help" numlet-cli simple --
expect "--discount" numlet-cli loan 100 20 4.9 --d
expect "debx debj" numlet-cli loan 100 20 4.9 --method ""
expect "add" numlet-cli longint a
expect "16->2 16->8 16->10" numlet-cli base 16
expect "--help" numlet-cli perm 5 ""
expect "" numlet-cli eval --decimals ""

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/a.qlc" "$work/b.png"
expect "$work/a.qlc" numlet-cli calc "$work/"
[ "$failures" -eq 0 ] || exit 1
echo "cli_completion: subcommands, options, option values and .qlc files complete"
