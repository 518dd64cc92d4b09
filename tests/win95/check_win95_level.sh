#!/bin/bash
# Reads shipped 32-bit binaries back with objdump and fails, naming the
# cause, on whatever would stop them on a Windows 95 or NT 4 PC of the era:
#  - an instruction newer than the 486 (CMOV, FCOMI, the long NOP, MMX, SSE
#    and the rest): every instruction is compared with the 486's own set;
#  - an import that is not in the reviewed list of functions that both
#    systems export (one line per DLL!function, with where it exists);
#  - PE headers that ask for a system or subsystem other than 4.0;
#  - a hook library over 48 KB: it is mapped into every program the hook
#    reaches, and each of them pays for its size.
# usage: check_win95_level.sh OBJDUMP ALLOWED_IMPORTS BINARY...
set -u
objdump=$1 allowed=$2
shift 2
[ $# -gt 0 ] || { echo "usage: $0 OBJDUMP ALLOWED_IMPORTS BINARY..."; exit 2; }
[ -r "$allowed" ] || { echo "cannot read $allowed"; exit 2; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The 486's instructions as objdump names them in Intel syntax: the 386's
# integer set with the 486's BSWAP, CMPXCHG, XADD, INVD, WBINVD and INVLPG,
# and the 387's floating-point set. Prefixes are read separately.
floor_486="aaa aad aam aas adc add and arpl bound bsf bsr bswap bt btc btr bts
  call cbw cdq clc cld cli clts cmc cmp cmps cmpxchg cwd cwde daa das dec div
  enter hlt idiv imul in inc ins int int3 into invd invlpg iret iretd
  ja jae jb jbe jcxz je jecxz jg jge jl jle jmp jne jno jnp jns jo jp js
  lahf lar lds lea leave les lfs lgdt lgs lidt lldt lmsw lods loop loope loopne
  lsl lss ltr mov movs movsx movzx mul neg nop not or out outs pop popa popad
  popf popfd push pusha pushad pushf pushfd rcl rcr ret retf rol ror sahf sal
  sar sbb scas seta setae setb setbe sete setg setge setl setle setne setno
  setnp setns seto setp sets sgdt shl shld shr shrd sidt sldt smsw stc std sti
  stos str sub test verr verw wait fwait wbinvd xadd xchg xlat xor
  f2xm1 fabs fadd faddp fbld fbstp fchs fclex fnclex fcom fcomp fcompp fcos
  fdecstp fdiv fdivp fdivr fdivrp ffree fiadd ficom ficomp fidiv fidivr fild
  fimul fincstp finit fninit fist fistp fisub fisubr fld fld1 fldcw fldenv
  fldl2e fldl2t fldlg2 fldln2 fldpi fldz fmul fmulp fnop fpatan fprem fprem1
  fptan frndint frstor fsave fnsave fscale fsin fsincos fsqrt fst fstcw fnstcw
  fstenv fnstenv fstp fstsw fnstsw fsub fsubp fsubr fsubrp ftst fucom fucomp
  fucompp fxam fxch fxtract fyl2x fyl2xp1"
# objdump's names for bytes that are data (the constructor lists at the end
# of .text), never reached as code.
not_code="(bad) .byte"

check_instructions() {
  local file=$1 name=$2 report
  report=$("$objdump" -d -M intel --no-show-raw-insn "$file" | awk -F'\t' \
      -v floor="$floor_486 $not_code" -v name="$name" '
    BEGIN { n = split(floor, f, /[ \n]+/); for (i = 1; i <= n; i++) ok[f[i]] = 1 }
    NF >= 2 && $1 ~ /^ *[0-9a-f]+:$/ {
      at = $1; sub(/:$/, "", at); gsub(/ /, "", at)
      text = $2; sub(/^ +/, "", text)
      # Prefixes of the 486: lock, repetition, segment and operand/address size.
      while (match(text, /^(lock|rep|repz|repnz|repe|repne|data16|addr16|cs|ds|es|fs|gs|ss) +/))
        text = substr(text, RLENGTH + 1)
      split(text, word, / +/)
      op = word[1]; operands = substr(text, length(op) + 1)
      why = ""
      if (!(op in ok)) why = op
      # The long NOP (0F 1F), with an operand, came with the Pentium Pro.
      else if (op == "nop" && operands ~ /[^ ]/) why = "nop with an operand (0F 1F)"
      # MMX, SSE and AVX registers, whatever the instruction.
      if (operands ~ /(^|[^a-z])(mm[0-7]|xmm[0-9]+|ymm[0-9]+|zmm[0-9]+)/) why = op " on " operands
      if (why != "") { count[why]++; if (!(why in first)) first[why] = at }
    }
    END { for (w in count) printf "%s: %d x %s (first at 0x%s)\n", name, count[w], w, first[w] }')
  if [ -n "$report" ]; then
    while IFS= read -r line; do
      fail "instruction above the 486 in $line"
    done <<<"$report"
  fi
}

# "DLL!Function" for every import, and "DLL!#N" for one by ordinal alone.
imports_of() {
  "$objdump" -p "$1" | awk '
    /^[[:space:]]*DLL Name:/ { dll = $3; next }
    /^[[:space:]]*$/ { dll = ""; next }
    dll != "" && /^[[:space:]]+[0-9a-f]+[[:space:]]+[0-9]+[[:space:]]+[^[:space:]]/ {
      if ($3 == "<none>") printf "%s!#%d\n", tolower(dll), $2
      else printf "%s!%s\n", tolower(dll), $3
    }'
}

allowed_list=$(sed -e '/^[[:space:]]*#/d' -e 's/[[:space:]].*//' "$allowed" | grep -v '^$' |
               awk -F'!' '{ printf "%s!%s\n", tolower($1), $2 }' | sort -u)

check_imports() {
  local file=$1 name=$2 imports entry
  imports=$(imports_of "$file")
  [ -n "$imports" ] || { fail "$name: no imports read"; return; }
  while IFS= read -r entry; do
    grep -qxF -- "$entry" <<<"$allowed_list" ||
      fail "$name imports $entry, which is not in $(basename "$allowed")"
  done <<<"$imports"
}

check_header() {
  local file=$1 name=$2 header field want value
  header=$("$objdump" -p "$file")
  grep -qE '^Magic[[:space:]]+010b' <<<"$header" || fail "$name is not a 32-bit PE image"
  for want in MajorOSystemVersion=4 MinorOSystemVersion=0 MajorSubsystemVersion=4 \
              MinorSubsystemVersion=0; do
    field=${want%=*}
    value=$(awk -v f="$field" '$1 == f { print $2 }' <<<"$header")
    [ "$value" = "${want#*=}" ] || fail "$name: $field is '$value', not ${want#*=}"
  done
}

for file in "$@"; do
  name=$(basename "$file")
  [ -r "$file" ] || { fail "cannot read $file"; continue; }
  check_header "$file" "$name"
  check_imports "$file" "$name"
  check_instructions "$file" "$name"
  if [ "$name" = tp32hook.dll ]; then
    size=$(stat -c %s "$file")
    [ "$size" -le 49152 ] || fail "$name is $size bytes, more than 48 KB"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "Windows 95 / NT 4 level: $# binaries, all checks passed"
