<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh">
<context>
    <name>InputDestination</name>
    <message>
        <source>Input Destination</source>
        <translation>输入目标点</translation>
    </message>
    <message>
        <source>Please input the goal：</source>
        <translation>请输入目标点：</translation>
    </message>
    <message>
        <source>X：</source>
        <translation>X：</translation>
    </message>
    <message>
        <source>Y：</source>
        <translation>Y：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Area: %1</source>
        <translation>区域：%1</translation>
    </message>
    <message>
        <source>Width should be at least 0.02 m</source>
        <translation>宽度至少应为 0.02 米</translation>
    </message>
    <message>
        <source>Elevator ID cannot be empty.</source>
        <translation>电梯 ID 不能为空。</translation>
    </message>
    <message>
        <source>Elevator ID has space character.</source>
        <translation>电梯 ID 含有空格。</translation>
    </message>
    <message>
        <source>Elevator Area</source>
        <translation>电梯区域</translation>
    </message>
    <message>
        <source>Failed to add elevator area:%1</source>
        <translation>添加电梯区域失败：%1</translation>
    </message>
    <message>
        <source>Failed to update elevator area:%1</source>
        <translation>更新电梯区域失败：%1</translation>
    </message>
    <message>
        <source>Draw
Elevator Area</source>
        <translation>绘制
电梯区域</translation>
    </message>
    <message>
        <source>Select
Elevator Area</source>
        <translation>选择
电梯区域</translation>
    </message>
    <message>
        <source>Erase
Elevator Area</source>
        <translation>擦除
电梯区域</translation>
    </message>
    <message>
        <source>Clear
Elevator Area</source>
        <translation>清除
电梯区域</translation>
    </message>
    <message>
        <source>Transform</source>
        <translation>变换</translation>
    </message>
    <message>
        <source>Translate, Rotate, Scale</source>
        <translation>平移、旋转、缩放</translation>
    </message>
    <message>
        <source>Extra
Scheduling Points</source>
        <translation>额外
调度点</translation>
    </message>
    <message>
        <source>Enter
Elevator Area</source>
        <translation>进入
电梯区域</translation>
    </message>
    <message>
        <source>Leave
Elevator Area</source>
        <translation>离开
电梯区域</translation>
    </message>
    <message>
        <source>The number of scheduling points reaches the maximum.</source>
        <translation>调度点数量已达上限。</translation>
    </message>
    <message>
        <source>rectangle is empty, can not add maintenance area</source>
        <translation>矩形为空，无法添加维护区域</translation>
    </message>
    <message>
        <source>Extra Scheduling Points</source>
        <translation>额外调度点</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The robot refused the change.</source>
        <translation>机器人拒绝了该更改。</translation>
    </message>
    <message>
        <source>enter the elevator</source>
        <translation>进入电梯</translation>
    </message>
    <message>
        <source>leave the elevator</source>
        <translation>离开电梯</translation>
    </message>
    <message>
        <source>Elevator: %1</source>
        <translation>电梯：%1</translation>
    </message>
    <message>
        <source>Step: %1</source>
        <translation>步骤：%1</translation>
    </message>
    <message>
        <source>add a maintenance area</source>
        <translation>添加维护区域</translation>
    </message>
    <message>
        <source>move maintenance area %1</source>
        <translation>移动维护区域 %1</translation>
    </message>
</context>
<context>
    <name>SchedulingPointManagerWidget</name>
    <message>
        <source>right click to create Extra Scheduling Points</source>
        <translation>右键单击创建额外调度点</translation>
    </message>
    <message>
        <source>Create Scheduling Point</source>
        <translation>创建调度点</translation>
    </message>
    <message>
        <source>Move Scheduling Point</source>
        <translation>移动调度点</translation>
    </message>
    <message>
        <source>Remove all Scheduling Points</source>
        <translation>删除全部调度点</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>addElevatorAreaDlg</name>
    <message>
        <source>Add Elevator Area</source>
        <translation>添加电梯区域</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>起点：</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>终点：</translation>
    </message>
    <message>
        <source>Length：</source>
        <translation>长度：</translation>
    </message>
    <message>
        <source>Width：</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>Elevator ID:</source>
        <translation>电梯 ID：</translation>
    </message>
    <message>
        <source>Elevator Sill Width:   </source>
        <translation>电梯门槛宽度：   </translation>
    </message>
    <message>
        <source>Scheduling Point Distance:</source>
        <translation>调度点距离：</translation>
    </message>
    <message>
        <source>Depth Observation Angle:</source>
        <translation>深度观测角：</translation>
    </message>
    <message>
        <source>Elevator Door Type:</source>
        <translation>电梯门类型：</translation>
    </message>
    <message>
        <source>Front Door</source>
        <translation>前门</translation>
    </message>
    <message>
        <source>Rear Door</source>
        <translation>后门</translation>
    </message>
    <message>
        <source>Double Doors</source>
        <translation>双门</translation>
    </message>
    <message>
        <source>Default Scheduling Point:</source>
        <translation>默认调度点：</translation>
    </message>
    <message>
        <source>Auto Generated</source>
        <translation>自动生成</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source> m</source>
        <translation> m</translation>
    </message>
    <message>
        <source> rad</source>
        <translation> rad</translation>
    </message>
</context>
</TS>
