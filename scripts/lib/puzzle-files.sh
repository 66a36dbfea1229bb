# Sourced by scripts that feed anabatch puzzle files.
# puzzle_files PROGRAM SET FOLDER: every puzzle of a set in the tests' line format
# (tests/data/*) as the puzzle file the program would load, into FOLDER: rows of N cells
# ending CR LF, a space for a blank, after the large boards' header line (ana16's first
# byte its diagonal option) or the colour boards' genre and option bytes, whose colours
# follow the values. ana9x9's sets are one puzzle of 81 cells per line.
puzzle_files() {
    local program=$1 set=$2 folder=$3
    awk -F: -v program="$program" -v folder="$folder" '
        function rows(cells, side, blank,   r, row) {
            for (r = 0; r < side; r++) {
                row = substr(cells, r * side + 1, side)
                gsub(blank, " ", row)
                out = out row "\r\n"
            }
        }
        /^#/ || NF < 1 || $0 == "" { next }
        {
            out = ""
            if (program == "ana9x9") { name = sprintf("p-%05d", NR); rows(substr($1, 1, 81), 9, "[.0]") }
            else if (program ~ /c$/) {
                if (NF < 6) next
                side = sqrt(length($5)); name = sprintf("p-%03d-%s", NR, $1)
                out = $2 $3 $4 "\r\n"; rows($5, side, "[.]"); rows($6, side, "0")
            } else {
                if (NF < 3) next
                side = sqrt(length($3)); name = sprintf("p-%03d-%s", NR, $1)
                out = (program == "ana16" ? $2 "    " : "     ") "\r\n"; rows($3, side, "[.]")
            }
            printf "%s", out > (folder "/" name ".txt")
            close(folder "/" name ".txt")
        }' "$set"
}

# The test set of a program.
test_set() {
    local top=$1 program=$2
    case "$program" in
        ana9x9) echo "$top/tests/data/classic/counted_cases.txt" ;;
        ana9c | ana12c) echo "$top/tests/data/colour/$program.txt" ;;
        *) echo "$top/tests/data/large/$program.txt" ;;
    esac
}
