# The formatting check of test.sh.  Source it from the repository root.
#
# What is checked is what the tree changes, so that code written before .clang-format existed is
# left alone until someone works on it: the lines changed between a base commit and the working
# tree (committed, staged or not; a moved file with the lines its move changed, not whole:
# format_changed.py), and new files not yet added, whole.  The base is, in this order:
#   $DV_FORMAT_BASE (CI on a clean clone sets it to the branch it merges into),
#   where HEAD left its upstream branch, origin's default branch or a local "main",
#   HEAD itself (then only uncommitted changes count).
# A change that clang-format would write differently is shown as a diff and is a failure.

# Prints the base commit; fails with a message when DV_FORMAT_BASE names no commit.
format_base() {
  if [ -n "${DV_FORMAT_BASE:-}" ]; then
    if ! git rev-parse -q --verify "${DV_FORMAT_BASE}^{commit}" >/dev/null; then
      echo "formatting: DV_FORMAT_BASE=$DV_FORMAT_BASE is not a commit" >&2
      return 1
    fi
    git merge-base HEAD "$DV_FORMAT_BASE" || { echo "formatting: no merge base with $DV_FORMAT_BASE" >&2; return 1; }
    return 0
  fi
  local ref
  for ref in '@{upstream}' origin/HEAD main; do
    git rev-parse -q --verify "${ref}^{commit}" >/dev/null 2>&1 || continue
    git merge-base HEAD "$ref" 2>/dev/null && return 0
  done
  git rev-parse HEAD
}

# Returns 0 when every changed line is formatted; prints what is not.
check_format() {
  if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "formatting: not a git checkout, nothing to compare with (skipped)"
    return 0
  fi
  if ! command -v clang-format >/dev/null; then
    echo "formatting: clang-format is missing (scripts/setup.sh installs it)"
    return 1
  fi
  local base
  base="$(format_base)" || return 1
  local out bad=0
  if ! out="$(python3 scripts/lib/format_changed.py "$base" 2>&1)"; then
    printf '%s\n' "$out" | head -200
    bad=1
  fi
  local f
  while IFS= read -r f; do
    [ -n "$f" ] || continue
    if ! clang-format --style=file "$f" | diff -u --label "a/$f" --label "b/$f" "$f" -; then bad=1; fi
  done < <(git ls-files --others --exclude-standard -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
  local since
  since="$(git rev-parse --short "$base")"
  if [ "$bad" -ne 0 ]; then
    echo "formatting: FAILED: the lines above, changed since $since, are not as .clang-format writes them."
    echo "formatting: fix them with: python3 scripts/lib/format_changed.py $since --fix  (new files: clang-format -i FILE)"
    return 1
  fi
  echo "formatting: the changes since $since are formatted"
  return 0
}
