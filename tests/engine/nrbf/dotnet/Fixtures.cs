// Writes the NRBF fixture files with the real BinaryFormatter, and reads files written by
// the game to prove the other direction:
//   mono nrbf_fixtures.exe write <dir>         write every fixture into <dir>
//   mono nrbf_fixtures.exe dump <file>         print a GameData file, one field per line
//   mono nrbf_fixtures.exe roundtrip <in> <out> read a GameData file and write it again
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class NrbfFixtures
{
    static void Write(string path, object graph)
    {
        using (var f = File.Create(path))
            new BinaryFormatter().Serialize(f, graph);
    }

    static object Read(string path)
    {
        using (var f = File.OpenRead(path))
            return new BinaryFormatter().Deserialize(f);
    }

    // The stock record, with fixed colours so the file does not depend on the random draw.
    static GameData DefaultRecord()
    {
        var g = new GameData();
        for (int i = 0; i < g.carData.Length; i++)
            g.carData[i].color = i % 5;
        return g;
    }

    static GameData UnusualRecord()
    {
        var g = DefaultRecord();
        g.balance = -7;
        g.gems = int.MaxValue;
        g.maxBalance = int.MinValue;
        g.playerXp = (1L << 40) + 123;
        g.selectedCar = 9;
        g.chapters[1].chapterName = "Chapitre \u00e9t\u00e9 \u2014 \U0001F693";
        g.chapters[1].completeLevels = new int[] { 1, 0, 1 };
        g.chapters[1].completed = true;
        g.chapters[2].chapterName = "";
        g.carData[3].carAccel = 17.8f;
        g.carData[3].bonnetSticker = -1;
        g.carData[3].sideSticker = 5;
        g.carData[4].carSpeed = float.PositiveInfinity;
        g.carData[5].handelling = -0.0f;
        g.carData[6].nos = 1.0e-45f;
        g.carData[7].carAccel = float.MaxValue;
        g.carData[8].carName = new string('x', 300);
        g.bonnetStickers = new int[1000];
        for (int i = 0; i < g.bonnetStickers.Length; i++)
            g.bonnetStickers[i] = (i % 3) - 1;
        g.sideStickers = new int[0];
        return g;
    }

    static Containers Containers()
    {
        var c = new Containers();
        var shared = "shared";
        c.strings = new string[] { "one", null, null, shared, shared, "" };
        var tail = new Node { name = "tail", payload = 2.5 };
        var head = new Node { name = "head", next = tail, payload = shared };
        tail.next = head;  // a cycle
        var objects = new object[300];
        objects[0] = 7;
        objects[1] = "seven";
        objects[2] = head;
        objects[299] = (short)-3;
        c.objects = objects;  // nulls in a run of 1, a run below 256 and none above
        c.nodes = new Node[] { head, null, tail };
        var d = DefaultRecord();
        c.cars.Add(d.carData[0]);
        c.cars.Add(d.carData[1]);
        c.longText = new string('L', 20000);
        return c;
    }

    static object[] ManyNulls()
    {
        var a = new object[1000];
        a[500] = "middle";
        return a;  // 500 nulls, a string, 499 nulls: ObjectNullMultiple records
    }

    static void WriteAll(string dir)
    {
        Directory.CreateDirectory(dir);
        Write(Path.Combine(dir, "gamedata_default.bin"), DefaultRecord());
        Write(Path.Combine(dir, "gamedata_unusual.bin"), UnusualRecord());
        Write(Path.Combine(dir, "primitives.bin"), new AllPrimitives());
        Write(Path.Combine(dir, "containers.bin"), Containers());
        Write(Path.Combine(dir, "many_nulls.bin"), ManyNulls());
        Write(Path.Combine(dir, "string_root.bin"), "just a string");
        Write(Path.Combine(dir, "int_list_root.bin"), new List<int> { 10, 20 });
    }

    static string F(float f)
    {
        return "0x" + BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("X8");
    }

    static string S(string s)
    {
        return s == null ? "null" : "\"" + s + "\"";
    }

    static string Ints(int[] a)
    {
        return a == null ? "null" : "[" + string.Join(",", a) + "]";
    }

    static void Dump(GameData g, TextWriter o)
    {
        o.WriteLine("balance=" + g.balance);
        o.WriteLine("gems=" + g.gems);
        o.WriteLine("maxBalance=" + g.maxBalance);
        o.WriteLine("playerXp=" + g.playerXp);
        o.WriteLine("chaptersUnlocked=" + g.chaptersUnlocked);
        for (int i = 0; i < g.chapters.Length; i++)
        {
            var c = g.chapters[i];
            o.WriteLine("chapters[" + i + "]=" + S(c.chapterName) + " " + Ints(c.completeLevels) + " " +
                        (c.completed ? 1 : 0) + " " + (c.unlocked ? 1 : 0));
        }
        o.WriteLine("unlockedCars=" + g.unlockedCars);
        o.WriteLine("selectedCar=" + g.selectedCar);
        o.WriteLine("selectedChapter=" + g.selectedChapter);
        for (int i = 0; i < g.carData.Length; i++)
        {
            var c = g.carData[i];
            o.WriteLine("carData[" + i + "]=" + c.carID + " " + c.color + " " + c.price + " " + S(c.carName) + " " +
                        (c.unlocked ? 1 : 0) + " " + (c.bought ? 1 : 0) + " " + c.bonnetSticker + " " +
                        c.sideSticker + " " + c.wheelRim + " " + F(c.carAccel) + " " + F(c.carSpeed) + " " +
                        F(c.handelling) + " " + F(c.nos) + " " + c.SpeedUpgradeCount + " " +
                        c.AccelUpgradeCount + " " + c.HandllingUpgradeCount + " " + c.speedTuningValue + " " +
                        c.accelTuningValue + " " + c.handellingTunngValue + " " + c.nosTuneValue);
        }
        o.WriteLine("bonnetStickers=" + Ints(g.bonnetStickers));
        o.WriteLine("sideStickers=" + Ints(g.sideStickers));
        o.WriteLine("rims=" + Ints(g.rims));
    }

    public static int Main(string[] args)
    {
        try
        {
            if (args.Length == 2 && args[0] == "write")
            {
                WriteAll(args[1]);
                return 0;
            }
            if (args.Length == 2 && args[0] == "dump")
            {
                var g = Read(args[1]) as GameData;
                if (g == null)
                {
                    Console.Error.WriteLine("not a GameData");
                    return 2;
                }
                var o = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
                Dump(g, o);
                o.Flush();
                return 0;
            }
            if (args.Length == 3 && args[0] == "roundtrip")
            {
                var g = Read(args[1]) as GameData;
                if (g == null)
                {
                    Console.Error.WriteLine("not a GameData");
                    return 2;
                }
                Write(args[2], g);
                return 0;
            }
        }
        catch (Exception e)
        {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 1;
        }
        Console.Error.WriteLine("usage: nrbf_fixtures.exe write <dir> | dump <file> | roundtrip <in> <out>");
        return 64;
    }
}
