// Test-only classes for the codec fixtures: every record kind and member type the reader
// supports, shared references, cycles, nulls and a second library (this one, "NrbfSamples",
// which refers to classes of "SkidPatrol").
using System;
using System.Collections.Generic;

[Serializable]
public class AllPrimitives
{
    public bool b = true;
    public byte u8 = 200;
    public sbyte s8 = -100;
    public char c = '\u00e9';
    public char c3 = '\u20ac';
    public short s16 = -12345;
    public ushort u16 = 54321;
    public int s32 = -2000000000;
    public uint u32 = 4000000000;
    public long s64 = -9000000000000000000;
    public ulong u64 = 18000000000000000000;
    public float f32 = 17.8f;
    public double f64 = -0.1;
    public decimal dec = 12345.678m;
    public TimeSpan span = new TimeSpan(1, 2, 3, 4, 5);
    public DateTime when = new DateTime(2020, 2, 29, 12, 34, 56, DateTimeKind.Utc);
    public string text = "plain";
    public string nothing = null;
}

[Serializable]
public class Node
{
    public string name;
    public Node next;
    public object payload;
}

[Serializable]
public class Containers
{
    public int[] ints = new int[] { 1, -1, int.MaxValue, int.MinValue };
    public byte[] bytes = new byte[] { 0, 1, 2, 254, 255 };
    public double[] doubles = new double[] { 0.5, -2.25 };
    public string[] strings;
    public object[] objects;
    public int[][] jagged = new int[][] { new int[] { 1, 2 }, null, new int[0] };
    public List<int> intList = new List<int> { 3, 1, 4, 1, 5 };
    public List<string> stringList = new List<string> { "a", null, "b" };
    public List<CarData> cars = new List<CarData>();
    public Node[] nodes;
    public object boxedInt = 42;
    public object boxedString = "boxed";
    public object boxedNull = null;
    public string longText;
    public string unicode = "Chapitre \u00e9t\u00e9 \u2014 \U0001F693 \u4e2d\u6587";
    public string empty = "";
}
