#!/bin/sh
# Builds the .NET fixture tool with Debian's mono (mono-mcs, mono-runtime) into $1
# (default: a temporary folder) and, with "write", regenerates the committed fixtures.
#   sh tests/engine/nrbf/dotnet/build.sh [outdir] [write]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$(mktemp -d)}
mkdir -p "$out"
mcs -nologo -target:library -out:"$out/SkidPatrol.dll" "$here/SaveTypes.cs"
mcs -nologo -target:library -r:"$out/SkidPatrol.dll" -out:"$out/NrbfSamples.dll" "$here/Samples.cs"
mcs -nologo -r:"$out/SkidPatrol.dll" -r:"$out/NrbfSamples.dll" -out:"$out/nrbf_fixtures.exe" "$here/Fixtures.cs"
if [ "${2:-}" = "write" ]; then
    mono "$out/nrbf_fixtures.exe" write "$here/../data"
fi
echo "$out/nrbf_fixtures.exe"
