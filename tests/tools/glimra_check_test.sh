#!/usr/bin/env bash
# Runs glimra-check on sample settings files and on folders holding the built
# DLLs and hosts, and compares what it prints and its exit status with what a
# user must see.
#
#   glimra_check_test.sh CHECKER SAMPLES_DIR X86_BIN_DIR X64_BIN_DIR
set -u
checker=$1 samples=$2
declare -A bin=([x86]=$3 [x64]=$4)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

# Runs the checker; leaves its output in $output and its exit status in $status.
run_checker() {
  output=$("$checker" "$@" 2>&1)
  status=$?
}

report() { # NAME OK DETAILS
  if [ "$2" = yes ]; then
    passed=$((passed + 1))
  else
    echo "FAIL: $1 $3"
    printf '%s\n' "$output" | head -30
    failed=$((failed + 1))
  fi
}

# expect NAME STATUS EXPECTED_FILE ARGS...: the output must equal the file's text.
expect() {
  local name=$1 wanted=$2 expected=$3
  shift 3
  run_checker "$@"
  local ok=no
  [ "$status" -eq "$wanted" ] && diff -u "$expected" <(printf '%s\n' "$output") >&2 && ok=yes
  report "$name" $ok "(exit $status, expected $wanted)"
}

# expect_line NAME STATUS PATTERN ARGS...: some line of the output must match.
expect_line() {
  local name=$1 wanted=$2 pattern=$3
  shift 3
  run_checker "$@"
  local ok=no
  [ "$status" -eq "$wanted" ] && grep -q -E -- "$pattern" <<<"$output" && ok=yes
  report "$name" $ok "(exit $status, expected $wanted; a line matching '$pattern')"
}

cd "$samples"
expect "clean file" 0 clean.expected clean.rc
expect "every kind of mistake" 1 mistakes.expected mistakes.rc
expect "empty file" 0 empty.expected empty.rc
expect "settings that leave nothing to see" 1 invisible.expected invisible.rc
expect "settings that are hard to read" 1 unreadable.expected unreadable.rc

# What the display will look like, said once: by the line when it can, else for the file.
effect() { # NAME SETTINGS COUNT WARNING: COUNT warnings in all, WARNING among them
  printf "$2" >"$work/effect.rc"
  run_checker "$work/effect.rc"
  local ok=no
  [ "$status" -eq 1 ] && [ "$(grep -c warning <<<"$output")" -eq "$3" ] && grep -q -x -- "$4" <<<"$output" && ok=yes
  report "$1" $ok "(exit $status; $3 warning(s), one of them '$4')"
}
effect "see-through letters" 'GLIMRA.clrOSD 100000000\n' 2 "warning: the letters are 000000, the see-through colour: only their outline shows"
effect "see-through outline" 'GLIMRA.clrOutline 1000000000\n' 2 "warning: the outline is 000000, the see-through colour: the letters have none"
effect "see-through letters, said once" 'GLIMRA.clrOSD 000000\n' 1 "line 1: warning: clrOSD is 000000, black, which is see-through"
effect "tiny letters" 'GLIMRA.fontHeight 5\n' 1 "warning: fontHeight 5 gives letters only 4 pixels tall: too small to read"

# A new user's slips: each warned of, with what the plug-in reads; the right form not.
quiet() { # NAME SETTINGS: read without a warning
  printf "$2" >"$work/quiet.rc"
  run_checker "$work/quiet.rc"
  report "$1" "$([ "$status" -eq 0 ] && ! grep -q warning <<<"$output" && echo yes)" "(exit $status, expected 0 and no warning)"
}
effect "a colour of three digits" 'GLIMRA.clrOSD FFF\n' 1 "line 1: warning: clrOSD FFF has 3 digits, not six: reads as 000FFF (red 255, green 15, blue 0); white is FFFFFF"
quiet "a web colour's six digits, first and last pair swapped" 'GLIMRA.clrOSD 00D7FF\nGLIMRA.clrOutline 000080\n'
effect "'=' after the key's blank" 'GLIMRA.timeout = 5000\n' 2 "line 1: warning: GLIMRA.timeout is followed by a blank and '=': the value reads as 0; write GLIMRA.timeout 5000"
effect "':' after the key's blank" 'GLIMRA.clrOutline : 800000\n' 1 "line 1: warning: GLIMRA.clrOutline is followed by a blank and a colon: the value reads as 000000, black, which is see-through; write GLIMRA.clrOutline 800000"
effect "'=' before a word" 'GLIMRA.fullscreen = hide\n' 1 "line 1: warning: GLIMRA.fullscreen is followed by a blank and '=': the value is none of its words: texts show over full-screen programs; write GLIMRA.fullscreen hide"
quiet "more blanks, or a tab, after the key's one" 'GLIMRA.timeout    5000\nGLIMRA.fullscreen \thide\n'
effect "'=' before a place" 'GLIMRA.position = top\n' 1 "line 1: warning: GLIMRA.position is followed by a blank and '=': the value is none of its words: the display stands at the screen's top-left corner; write GLIMRA.position top"

# A spot: printed as written, kept off only the edges it stands on; one that
# is none, warned of with why and what it reads as.
quiet "a spot" 'GLIMRA.position 25%%,100%%\nGLIMRA.offset 40\n'
expect_line "a spot as written" 0 "^position +25%,100%  \(window 280,898 to 1080,1000 in an assumed work area 0,0 to 1920,1040\)$" "$work/quiet.rc"
effect "an offset at a spot on no edge" 'GLIMRA.position 50%%,50%%\nGLIMRA.offset 40\n' 1 "warning: offset 40 moves nothing at 50%,50%: it keeps a spot off the edge only where one of its percentages is 0% or 100%"
while IFS='|' read -r spot why; do
  effect "no spot: $spot" "GLIMRA.position ${spot//%/%%}\n" 1 "line 1: warning: position '$spot' is no spot ($why; a spot is two whole numbers .*): reads as no position: the display stands at the screen's top-left corner"
  expect_line "no spot, no position: $spot" 1 "^position +the screen's top-left corner, the default  \(window 0,0 to 800,102\)$" "$work/effect.rc"
done <<'SPOTS'
50%, 50%|a blank inside
120%,0%|120 is over 100
50,50|50 has no % after it
50%|one percentage where a spot has two
-5%,0%|a sign: a percentage is written without one
SPOTS
# The monitor words all and active; all's window on each monitor, here the one assumed.
quiet "monitor active" 'GLIMRA.monitor ACTIVE\n'
expect_line "active: the window in front" 0 "^monitor +active  \(the one with the largest part of the window in front, whichever program's, at each text; else the primary\)$" "$work/quiet.rc"
quiet "monitor all" 'GLIMRA.monitor all\nGLIMRA.position bottom-right\n'
expect_line "all: a window on every monitor" 0 "^position +bottom-right  \(a window on every monitor\)$" "$work/quiet.rc"
expect_line "all: its window on the one assumed" 0 "^ {12}window 1120,938 to 1920,1040 in an assumed work area 0,0 to 1920,1040$" "$work/quiet.rc"

# The directory search: the plug-in's directory first, "glimrarc" before "glimra.rc".
mkdir -p "$work/plugin" "$work/host" "$work/nothing"
printf 'GLIMRA.timeout 1111\n' >"$work/plugin/glimra.rc"
printf 'GLIMRA.timeout 2222\n' >"$work/host/glimrarc"
expect_line "plug-in directory first" 0 "^settings file: $work/plugin/glimra.rc$" "$work/plugin" "$work/host"
expect_line "its value" 0 "^timeout +1111 ms$" "$work/plugin" "$work/host"
printf 'GLIMRA.timeout 3333\n' >"$work/plugin/glimrarc"
expect_line "glimrarc before glimra.rc" 0 "^timeout +3333 ms$" "$work/plugin" "$work/host"
expect_line "host directory second" 0 "^settings file: $work/host/glimrarc$" "$work/nothing" "$work/host"
expect_line "no file in either" 2 "^no settings file" "$work/nothing" "$work/nothing"
# Notepad saves "glimrarc" as "glimrarc.txt" and hides the ".txt".
mkdir -p "$work/notepad"
printf 'GLIMRA.timeout 4444\n' >"$work/notepad/glimrarc.txt"
expect_line "glimrarc.txt beside the plug-in" 1 "^warning: $work/notepad/glimrarc.txt is not read: the plug-in reads only a file named glimrarc or glimra.rc, without .txt: rename it glimrarc$" "$work/notepad" "$work/nothing"
mv "$work/notepad/glimrarc.txt" "$work/notepad/Glimra.RC.txt"
expect_line "glimra.rc.txt beside the host" 1 "^warning: $work/notepad/Glimra.RC.txt is not read: .*: rename it glimra.rc$" "$work/nothing" "$work/notepad"
expect_line "beside a host not searched" 0 "^settings file: $work/plugin/glimrarc$" "$work/plugin" "$work/notepad"
expect_line "defaults then" 2 "^timeout +3000 ms$" "$work/nothing"

# Files that are not what they should be: never a crash.
expect_line "missing file" 2 "cannot read .*missing.rc" "$work/missing.rc"
printf 'GLIMRA.timeout 7\0 junk\n\x01\xff\xfe\0\0\n' >"$work/binary.rc"
expect_line "binary file" 1 "^line 1: warning: contains a NUL byte" "$work/binary.rc"
{ printf 'GLIMRA.clrOSD '; head -c 5000 /dev/zero | tr '\0' '1'; printf '\n'; } >"$work/long.rc"
expect_line "very long line" 1 "^line 1: warning: is 5014 characters long: the plug-in reads only the first 1023$" "$work/long.rc"
expect_line "long line's value" 1 "^clrOSD +11111111 " "$work/long.rc"
expect_line "bad usage" 2 "^usage:" --wrong clean.rc
help=$("$checker" --help 2>"$work/help.err")
status=$?
output=$help
report "--help: usage and exit codes on standard output, status 0" "$([ "$status" -eq 0 ] && [ ! -s "$work/help.err" ] &&
  grep -q -x "usage: glimra-check FILE" <<<"$help" && grep -q "^Exit status: 0 all well; 1 any warning; otherwise 2 " <<<"$help" && echo yes)" "(exit $status)"
expect_line "preview options without --show" 2 "^usage:" --text Hello clean.rc
run_checker --show --text Hello clean.rc
[ "$status" -eq 2 ] && [ "$output" = "glimra-check: --show needs Windows: run glimra-check.exe there" ]
report "no preview but on Windows" "$([ $? -eq 0 ] && echo yes)" "(exit $status, expected 2 and one line)"
printf 'GLIMRA.timeout 99999999999\nGLIMRA.fontHeight -3000000000\n' >"$work/range.rc"
expect_line "timeout beyond 32 bits" 1 "^line 1: warning: timeout 99999999999 is outside the 32-bit range" "$work/range.rc"
expect_line "its value not guessed" 1 "^timeout +outside the 32-bit range: depends on the C runtime$" "$work/range.rc"
expect_line "fontHeight beyond 32 bits" 1 "^fontHeight +outside the 32-bit range" "$work/range.rc"
expect_line "no window's corners then" 1 "^position +the screen's top-left corner, the default$" "$work/range.rc"

# The installation: the built DLLs and hosts of both machines, in every pairing.
for machine in x86 x64; do
  for file in GLIMRA.dll tarvex.exe glimra-check.exe; do
    [ -f "${bin[$machine]}/$file" ] || { echo "FAIL: no ${bin[$machine]}/$file: build the mingw-$machine preset first"; exit 1; }
  done
done
install() { # NAME FILE...: a fresh folder $work/NAME holding copies of the files
  local folder=$work/$1
  shift
  rm -rf "$folder" && mkdir -p "$folder" && cp "$@" "$folder/"
}
declare -A bits=([x86]=32 [x64]=64)
for dll in x86 x64; do
  for host in x86 x64; do
    install pair "${bin[$dll]}/GLIMRA.dll" "${bin[$host]}/tarvex.exe"
    if [ "$dll" = "$host" ]; then
      expect_line "$dll DLL beside $host host: no settings, no warning" 2 "^GLIMRA.dll: .*: ${bits[$dll]}-bit \($dll\) DLL, product Glimra, file version 1.0, exports beginPlugin, endPlugin, pluginInfo$" "$work/pair"
      expect_line "$dll DLL beside $host host: the host" 2 "^tarvex.exe: .*: ${bits[$host]}-bit \($host\) program$" "$work/pair"
    else
      expect_line "$dll DLL beside $host host" 1 "^warning: tarvex.exe is ${bits[$host]}-bit \($host\); this GLIMRA.dll is ${bits[$dll]}-bit \($dll\), which it cannot load: use $host\\\\GLIMRA.dll from the release$" "$work/pair"
    fi
  done
done
cp "$samples/clean.rc" "$work/pair/glimrarc"
expect_line "matching pair with clean settings" 0 "^settings file: " "$work/pair"
install plugin-only "${bin[x86]}/GLIMRA.dll"
expect_line "DLL alone: a note" 2 "^note: no tarvex.exe in " "$work/plugin-only"
install host-only "${bin[x64]}/tarvex.exe"
expect_line "host alone: a note naming its DLL" 2 "^note: no GLIMRA.dll in .*: put x64\\\\GLIMRA.dll from the release there$" "$work/host-only"

# DLLs that are not what they should be, beside a 32-bit host.
broken() { # NAME PATTERN: the DLL in $work/broken/GLIMRA.dll must get the warning
  cp "${bin[x86]}/tarvex.exe" "$work/broken/"
  expect_line "$1" 1 "^warning: GLIMRA.dll $2.*: replace it with x86\\\\GLIMRA.dll from the release$" "$work/broken"
}
install broken "${bin[x86]}/GLIMRA.dll"
truncate -s 4000 "$work/broken/GLIMRA.dll"
broken "truncated DLL" "is cut short: it has 4000 of its $(stat -c %s "${bin[x86]}/GLIMRA.dll") bytes"
install broken "$samples/clean.rc" && mv "$work/broken/clean.rc" "$work/broken/GLIMRA.dll"
broken "text file named GLIMRA.dll" "is not a Windows DLL"
# A program stripped of its symbols, as a DLL is, has flags close to a DLL's.
for program in "${bin[x64]}/tarvex.exe" "${bin[x86]}/glimra-check.exe"; do
  install broken "$program" && mv "$work/broken/$(basename "$program")" "$work/broken/GLIMRA.dll"
  broken "$(basename "$program") named GLIMRA.dll" "is a Windows program, not a DLL"
done
install broken "${bin[x86]}/GLIMRA.dll"
perl -pi -e 's/G\0l\0i\0m\0r\0a\0/G\0l\0i\0m\0r\0x\0/g' "$work/broken/GLIMRA.dll"
broken "another DLL under the name" "is not Glimra: no version resource names it"
# The export directory's address is the first entry after a PE32 optional header's 96 bytes.
install broken "${bin[x86]}/GLIMRA.dll"
header=$(od -An -t u4 -j 60 -N 4 "$work/broken/GLIMRA.dll" | tr -d ' ')
printf '\x00\xff\xff\x7f' | dd of="$work/broken/GLIMRA.dll" bs=1 seek=$((header + 24 + 96)) conv=notrunc status=none
broken "export directory past the end" "lacks beginPlugin, endPlugin, pluginInfo, so tarvex.exe cannot start it; its export table points past the end of the file"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
