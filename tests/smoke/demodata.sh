# Sourced by the smoke scripts: demo_data <mkdemodata> <folder> puts a demo
# data set in <folder>: a copy of the run's shared one (QURO_DEMO_DATA, made
# once for the build tree; copied, since the game and the checks may change
# their data), or, for a script run on its own, a fresh one.
demo_data() {
    if [ -n "${QURO_DEMO_DATA:-}" ]; then
        cp -R "$QURO_DEMO_DATA" "$2"
    else
        "$1" "$2"
    fi
}
