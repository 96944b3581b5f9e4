#!/usr/bin/env bash
# Two copies of the game and the stand-in server on this machine: Bob has asked Ann to be friends;
# Ann accepts on her friends screen and challenges him from his card; Bob's copy shows the invite
# popup over his friends screen and accepts it; both copies end up in the same online duel.
#
#   friends_two_copies.sh VORNIX GAME_SERVER OUT
set -euo pipefail
vornix=$1
server_bin=$2
out=$3
rm -rf "$out"
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

"$server_bin" --port 0 --time-limit 280 >"$out/server.txt" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  grep -q '^listening ' "$out/server.txt" && break
  sleep 0.1
done
base="http://$(sed -n 's/^listening //p' "$out/server.txt")"
post() { curl -sf -X POST -H 'Content-Type: application/json' "$@"; }
post -d '{"id":1,"name":"Ann","friend_code":"VX-AAAA","token":"token-ann"}' "$base/test/users" >/dev/null
post -d '{"id":2,"name":"Bob","friend_code":"VX-BBBB","token":"token-bob"}' "$base/test/users" >/dev/null
post -H 'Authorization: Bearer token-bob' -d '{"friend_code":"vx-aaaa"}' "$base/api/friends/add" >/dev/null

menu='wait_for PlayButton 10
wait 0.4
press SkipBtn
wait 0.2
press FriendsNavBtn
wait_for FriendsTab_list 10
wait 0.5
'
cat >"$out/bob.txt" <<BOB
${menu}wait_for InviteCard 120
wait 0.5
dump $out/bob_invite.json
wait 0.1
press InviteAcceptBtn
wait_for BattleScreen 60
wait 1
dump $out/bob_battle.json
wait 0.1
BOB
cat >"$out/ann.txt" <<ANN
${menu}press FriendsTab_requests
wait_for RequestCard_2 30
wait 0.3
press RequestCard_2/AcceptRequestBtn
wait 0.3
press FriendsTab_list
wait_for FriendCard_2 30
wait 2
press FriendCard_2/InviteBattleBtn
wait_for BattleScreen 120
wait 1
dump $out/ann_battle.json
wait 0.1
ANN

timeout 250 "$vornix" --headless --data-dir "$out/bob_data" --api-base "$base" --test-token token-bob \
  --script "$out/bob.txt" >"$out/bob_log.txt" 2>&1 &
bob=$!
sleep 2
status=0
timeout 250 "$vornix" --headless --data-dir "$out/ann_data" --api-base "$base" --test-token token-ann \
  --script "$out/ann.txt" >"$out/ann_log.txt" 2>&1 || status=$?
wait "$bob" || status=$?
if [ "$status" -ne 0 ]; then
  echo "a copy of the game failed ($status)"
  tail -n 5 "$out/ann_log.txt" "$out/bob_log.txt"
  exit 1
fi
grep -q '"text": "Ann\\nchallenges you to a battle!"\|"text": "Ann\\nвызывает тебя на бой!"' "$out/bob_invite.json" ||
  { echo "Bob's popup does not name Ann"; exit 1; }
for who in ann bob; do
  grep -q '"name": "BattleRoot"' "$out/${who}_battle.json" || { echo "$who is not in the battle"; exit 1; }
done
# The copies have quit by now: the match is still the server's, with both players' seats.
state=$(curl -sf "$base/test/state")
echo "$state" | grep -Eq '"players":\[\{[^]]*"user":(1|2)\},\{[^]]*"user":(1|2)\}\]' &&
  [ "$(echo "$state" | grep -o '"match_id":' | wc -l)" -eq 1 ] ||
  { echo "the server holds no duel of Ann and Bob: $state"; exit 1; }
friends=$(curl -sf "$base/test/friends?user_id=1")
echo "$friends" | grep -q '"friends":\[2\]' || { echo "Ann and Bob are not friends: $friends"; exit 1; }
echo "two copies: friends, the invite and the duel"
