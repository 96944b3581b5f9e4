#!/usr/bin/env bash
# Two headless runs of the game against the stand-in server, as separate programs. The first signs in
# from the settings screen's VK ID card: the test plays the browser with the address the game writes
# to --open-urls-to, and the run then waits out an upload. The second run starts signed in from the
# stored token and deletes the account from the settings screen. Checked: the token never reaches the
# save file, the log or the address; the upload holds no device keys; deletion wipes both sides.
# usage: account_run.sh VORNIX GAME_SERVER OUT_DIR
set -u
VORNIX=$1
SERVER=$2
OUT=$3
rm -rf "$OUT"
mkdir -p "$OUT/data"
fail() { echo "account_run: $*" >&2; exit 1; }

"$SERVER" --port 0 --time-limit 300 --seed 5 > "$OUT/server.out" 2> "$OUT/server.err" &
SERVER_PID=$!
trap 'kill $SERVER_PID 2>/dev/null; wait $SERVER_PID 2>/dev/null' EXIT
for _ in $(seq 100); do grep -q '^listening ' "$OUT/server.out" 2>/dev/null && break; sleep 0.1; done
PORT=$(sed -n 's/^listening 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$OUT/server.out")
[ -n "$PORT" ] || fail "the server did not start"
BASE="http://127.0.0.1:$PORT"
get() { curl -s --max-time 10 "$@"; }

run_game() {  # name script
  printf '%b' "$2" > "$OUT/$1.txt"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$VORNIX" --headless --data-dir "$OUT/data" --api-base "$BASE" \
    --vk-app-id 54321 --open-urls-to "$OUT/urls.txt" --script "$OUT/$1.txt" > "$OUT/$1.out" 2> "$OUT/$1.err" &
  GAME_PID=$!
}

MENU='wait_for PlayButton 6\nwait 0.4\npress SkipBtn\nwait 0.2\npress SettingsButton\nwait_for VkLoginBtn 3\nwait 0.3\n'
# Signed in, a burst of saves on the menu (the daily reward, a free spin of the wheel) within the upload
# delay, then time for the one upload they make.
BURST='press BackButton\nwait_for DailyButton 3\nwait 0.4\npress DailyButton\nwait 0.3\npress DailyClaimButton\nwait 0.8\npress WheelButton\nwait 0.4\npress SpinButton\nwait 3.6\npress CloseButton\nwait 20\n'
run_game sign_in "${MENU}press VkLoginBtn\nwait_for VkLogoutBtn 900\nwait 0.3\ndump $OUT/signed_in.json\n${BURST}"
# The browser: the authorize address, then the callback it sends the browser to.
for _ in $(seq 300); do [ -s "$OUT/urls.txt" ] && break; kill -0 $GAME_PID 2>/dev/null || break; sleep 0.1; done
URL=$(head -n 1 "$OUT/urls.txt" 2>/dev/null)
case "$URL" in "$BASE/vkid/authorize?response_type=code&client_id=54321&"*code_challenge=*state=*|"$BASE/vkid/authorize?response_type=code&client_id=54321&"*state=*code_challenge=*) ;; *) kill $GAME_PID; fail "the game opened '$URL'";; esac
CALLBACK=$(get "$URL")
case "$CALLBACK" in "$BASE/api/auth/vk/callback?"*) ;; *) kill $GAME_PID; fail "the authorize step answered '$CALLBACK'";; esac
[ "$(get -o /dev/null -w '%{http_code}' "$CALLBACK")" = 200 ] || { kill $GAME_PID; fail "the callback was refused"; }
wait $GAME_PID || fail "the sign-in run failed: $(tail -n 3 "$OUT/sign_in.err")"
grep -q '"name": "VkDisplayNameLabel"' "$OUT/signed_in.json" || fail "the card does not show the profile"

grep -q '"online_auth_token": ""' "$OUT/data/vornix_save.json" || fail "the save file holds a token"
get "$BASE/test/users" > "$OUT/users.json"
UID_=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["users"][0]["id"])' "$OUT/users.json")
get "$BASE/test/saves?user_id=$UID_" > "$OUT/saves.json"
get "$BASE/test/log" > "$OUT/log.json"
python3 - "$OUT" <<'PY' || fail "the uploads are not as they should be"
import json, sys
out = sys.argv[1]
revisions = json.load(open(out + "/saves.json"))["revisions"]
save = json.load(open(out + "/data/vornix_save.json"))
posts = [e for e in json.load(open(out + "/log.json"))["entries"]
         if e.get("path") == "/api/save/v2" and e.get("method") == "POST"]
# One upload at sign-in (the account was empty), one for the burst of saves after it.
assert len(posts) == 2, len(posts)
assert len(revisions) == 2, len(revisions)
last = revisions[-1]["save"]
assert last["gold"] == save["gold"], (last["gold"], save["gold"])
for key in ("online_auth_token", "vk_profile", "local_friends", "friend_requests", "battle_invites",
            "settings", "friend_code", "last_optional_update_prompt_ts"):
    assert key not in last, key
PY
# The token lives in the secret store (here its owner-only file, without a desktop keyring) and
# nowhere else: not in the save, the server's log, the opened address or the game's output.
TOKEN=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1])).get("online_auth_token",""))' "$OUT/data/secrets.json" 2>/dev/null)
if [ -n "$TOKEN" ]; then
  for f in "$OUT/data/vornix_save.json" "$OUT/log.json" "$OUT/urls.txt" "$OUT/sign_in.out" "$OUT/sign_in.err"; do
    grep -qF "$TOKEN" "$f" && fail "the token is in $f"
  done
fi

AGAIN='wait_for PlayButton 6\nwait 0.4\npress SettingsButton\nwait_for VkLogoutBtn 3\nwait 0.3\n'
run_game delete "${AGAIN}press DeleteAccountButton\nwait 0.3\npress DeleteNextButton\nwait 0.3\npress DeleteConfirmButton\nwait_for VkLoginBtn 300\nwait 0.3\ndump $OUT/deleted.json\n"
wait $GAME_PID || fail "the deletion run failed: $(tail -n 3 "$OUT/delete.err")"
AFTER=$(get "$BASE/test/saves?user_id=$UID_")
echo "$AFTER" | grep -q '"user_exists":false' || fail "the account is still on the server: $AFTER"
grep -q '"online_auth_token": ""' "$OUT/data/vornix_save.json" || fail "the save file holds a token"
grep -q '"vk_profile": {}' "$OUT/data/vornix_save.json" || fail "the profile stayed"
ls "$OUT/data" | grep -q '^vornix_save\.backup_' && fail "backups stayed"
grep -q 'Аккаунт и данные успешно удалены' "$OUT/deleted.json" || fail "no success toast"
echo "account_run: ok"
